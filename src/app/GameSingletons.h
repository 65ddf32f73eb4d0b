#pragma once
// Drops every table, store and manager the game's start-up builds, newest
// first, so a fresh start (a screen tour, a test) builds them again from the
// data and the save. Singletons that were never built are skipped.
void dropGameSingletons();
