#pragma once
// Finds where a document nests deeper than kMaxNestingDepth, without
// recursion, so that the readers that do recurse can refuse it first.
//
//   if (pugi::xml_node deep = firstTooDeep(doc.document_element()))
//       report(deep.offset_debug(), "nested deeper than 100 levels");
#include <pugixml.hpp>

#include "framework/NestingLimit.h"

// The first element, in document order, that stands more than `limit`
// levels deep below and including `root` (root is level 1); empty when the
// whole subtree stays within the limit.
pugi::xml_node firstTooDeep(const pugi::xml_node& root, int limit = kMaxNestingDepth);
