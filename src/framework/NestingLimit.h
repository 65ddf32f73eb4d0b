#pragma once
// How deeply content may nest: a document whose elements stand more than
// this many levels deep (the root element is level 1) is refused whole.
// Real layouts, tables and saves stay far below it; the readers that walk
// a document recursively would run out of stack on one nested thousands
// of levels deep.
constexpr int kMaxNestingDepth = 100;
