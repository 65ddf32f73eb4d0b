/*
 * Keeps one process-wide pointer to the current board, null until setCurrent installs one.
 */
#include "battle/UnitBoard.h"

namespace {
UnitBoard*& currentBoard() {
    static UnitBoard* board = nullptr;
    return board;
}
}  // namespace

UnitBoard* UnitBoard::current() { return currentBoard(); }

void UnitBoard::setCurrent(UnitBoard* board) { currentBoard() = board; }
