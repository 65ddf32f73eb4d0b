#pragma once
// The lint's vocabularies, one table per kind of content file, each in its
// own file beside this one (format: Vocabulary.h). A developer who teaches a
// class a new attribute or element adds one line to the table of its kind.
#include <string>
#include <vector>

#include "lint/Vocabulary.h"

namespace lintVocabulary {

// Layout nodes by type ("*": every node). The names of the loader's
// property table are always known; this table adds class-specific names and
// says which attributes refer to pictures, fonts, sounds and the like.
const Vocabulary& layoutNodes();
// Layouts that code loads into an object of its own class rather than
// building one by "type": the type their root is read as, by file name
// ("ini/gamescene/skillsmenu.xml" is a "boxmenu", a file under
// "ini/tutorial/" a "tutorial"); empty for any other file.
std::string codeLayoutType(const std::string& file);
// Node events by type: the parameters each event class reads.
const Vocabulary& events();
// Unit definitions: the unit's own attributes and elements, besides the
// layout format every unit file also is.
const Vocabulary& units();
// Level files ini/maps/mapN.xml.
const Vocabulary& levels();
// Wave templates named by a wave's "template".
const Vocabulary& waveTemplates();
// The fixed tables under ini/ by file name ("ini/towers.xml" ...); null for
// a file that is not one of them.
const Vocabulary* table(const std::string& file);
// Macros that code sets while it loads a file (besides ini/sounds.xml and
// the start-up macros); "*" in a name matches any text.
const std::vector<std::string>& runtimeMacros();
// The callback names some screen answers ("buy:" and "lang_" stand for
// every name they begin), and whether one of them answers `name`.
const std::vector<std::string>& callbacks();
bool answersCallback(const std::string& name);

}  // namespace lintVocabulary
