#pragma once
// How deeply content may nest: a document whose elements stand more than
// this many levels deep (the root element is level 1), and an action
// description with more bracket levels, is refused whole. Real layouts,
// tables, saves and actions stay far below it; readers that walk content
// recursively would run out of stack on one nested thousands of levels deep.
constexpr int kMaxNestingDepth = 100;
