#pragma once
// loadDoc and saveDoc: every XML document the game reads or writes goes
// through these two, either as a plain file or as an entry of a container
// (Container.h).
//
// Shipped documents under "ini/" may come as containers under "dat/": the
// document "ini/gamescene/pause.xml" is looked for as the entry
// "ini/gamescene/pause.xml" of "dat/gamescene/pause.dat", and read as the
// plain file when the container is absent or does not hold it.
#include <memory>
#include <pugixml.hpp>
#include <string>

using DocPtr = std::shared_ptr<pugi::xml_document>;

// "dat/" + the name without "ini/" and ".xml" + ".dat" for a name of the
// form "ini/....xml"; empty for any other name.
std::string containerPathFor(const std::string& name);

// The document `name` from container `path` (derived by containerPathFor
// when empty), else from the plain file `name`. Never null: an empty document
// when nothing could be read or parsed. A plain file that cannot be found
// writes "cannot load xmlfile by path [name]" to the engine log.
DocPtr loadDoc(const std::string& path, const std::string& name);
inline DocPtr loadDoc(const std::string& name) { return loadDoc(std::string(), name); }

// The document as compact text: no indentation, no XML declaration, text and
// attribute values escaped so that they read back equal.
std::string documentText(const pugi::xml_document& doc);

// With an empty `path`, writes the document as the plain file `name`;
// otherwise as the one entry `name` of container `path`. Files are replaced
// atomically; false, with the old file kept, when writing failed (`error`,
// when given, then holds the errno of the failure).
bool saveDoc(const std::string& path, const std::string& name, const pugi::xml_document& doc, bool append = false,
             int* error = nullptr);
