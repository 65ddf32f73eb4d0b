#pragma once
// How deep layouts, unit definitions and action descriptions may nest; deeper content is refused.
constexpr int kMaxNestingDepth = 100;
