/*
 * Gives each Ref its id from one process-wide counter, starting at 1.
 */
#include "engine/Ref.h"

namespace eng {

namespace {
uint64_t nextObjectId() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Ref::Ref() : id_(nextObjectId()) {}

}  // namespace eng
