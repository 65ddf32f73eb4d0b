#pragma once
// isDocExist: whether loadDoc would find a document, without reading it and
// without the log line loadDoc writes for a missing file. Tables that read a
// file "while it exists" or "when present" ask this first.
//   isDocExist("ini/maps/map3.xml") is true when dat/maps/map3.dat or the
//   plain file ini/maps/map3.xml can be found.
#include <string>

bool isDocExist(const std::string& name);
