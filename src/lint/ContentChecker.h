#pragma once
// ContentChecker: the content lint. Reads every file of a content tree and
// reports, with file and line, what would break or be ignored in the game:
//   - XML that does not parse;
//   - references that lead nowhere: templates, layouts, pictures and atlas
//     frames (also those code names: the layout a button's callback opens,
//     the inventory icon of each tower of the catalogue), fonts, sounds (through the macros of ini/sounds.xml), unit
//     definitions ("ini/units/" + name + ".xml", towers "ini/units/towers/"
//     + name + level + ".xml"), level files ("ini/maps/map" + N + ".xml");
//   - "type"s and event names the factory has not booked;
//   - text keys that some language lacks; "##macros##" nobody defines;
//   - levels without a wave (they never end; a warning);
//   - map flags whose level has no level file or no entry in ini/levels.xml,
//     or that wait for more passed levels than the map has
//     (only a warning for a bonus flag: the map may show a bonus level
//     before its level is built);
//   - files nested deeper than kMaxNestingDepth (not checked further);
//   - attributes and elements no class reads (warnings), from the property
//     table of the layout loader and the vocabularies in vocabulary/.
//
//   ContentIndex index("build/data");
//   LintReport report;
//   ContentChecker(index, report).lintAll();
//   for (const auto& p : report.sorted()) std::puts(p.text().c_str());
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "lint/ContentIndex.h"
#include "lint/LintReport.h"
#include "lint/LintSource.h"
#include "lint/Vocabulary.h"

class ContentChecker {
public:
    // Whether the factory builds a type name; by default the real factory
    // with every booking made so far.
    using TypeBooked = std::function<bool(const std::string&)>;

    ContentChecker(const ContentIndex& index, LintReport& report, TypeBooked booked = {});

    // Every file of the tree.
    void lintAll();
    // One file (a path under the root), classified by its place and root.
    void lintFile(const std::string& file);

private:
    enum class Kind { Layout, CodeLayout, Unit, Level, Table, Texts, Atlas, WaveTemplate, Other };
    struct TemplateInfo {
        std::string type;
        std::set<std::string> links;
    };

    // ContentChecker.cpp: files and their kinds.
    const LintSource* source(const std::string& file);
    Kind classify(const std::string& file, const LintSource& src) const;
    void lintAs(const std::string& file, Kind kind);
    void checkMacros(const LintSource& src);
    void checkTexts(const LintSource& src);
    void checkAtlas(const LintSource& src);
    void checkLevel(const LintSource& src);
    void checkWaves(const LintSource& src);
    void checkTowerIcons(const LintSource& src);
    void checkMapFlags(const LintSource& src);
    void checkTemplateLoops();

    // ContentCheckerNodes.cpp: the layout format and the vocabularies.
    // rootType: the class the element is read as when it names none.
    void checkNode(const LintSource& src, const pugi::xml_node& element, bool unit, const std::string& rootType = {});
    void checkNodeChildren(const LintSource& src, const pugi::xml_node& list, const std::string& type);
    void checkEvents(const LintSource& src, const pugi::xml_node& events);
    void checkEvent(const LintSource& src, const pugi::xml_node& event);
    void checkSchema(const LintSource& src, const pugi::xml_node& element, std::vector<std::string> path,
                     const Vocabulary& vocabulary);
    bool isNodeAttribute(const std::string& name, const std::string& type, std::string* kind) const;
    bool isNodeElement(const std::string& name, const std::string& type) const;
    const TemplateInfo& templateInfo(const std::string& name);

    // ContentCheckerReferences.cpp: values that refer to other content.
    // The value with its macros expanded; `resolved` is false when a macro
    // only code sets is in it (its value is not known here).
    std::string expand(const std::string& value, bool* resolved) const;
    void checkReference(const LintSource& src, const pugi::xml_node& node, const char* attribute,
                        const std::string& kind, const std::string& value);
    void checkTextValue(const LintSource& src, int line, const std::string& value);
    void checkTextKey(const LintSource& src, int line, const std::string& key);
    void checkAction(const LintSource& src, int line, const std::string& description);
    void checkAnimation(const LintSource& src, int line, const std::string& animation);

    void error(const LintSource& src, int line, const std::string& message);
    void warning(const LintSource& src, int line, const std::string& message);

    const ContentIndex& index_;
    LintReport& report_;
    TypeBooked booked_;
    std::map<std::string, std::unique_ptr<LintSource>> sources_;
    std::set<std::pair<std::string, int>> linted_;
    std::map<std::string, TemplateInfo> templates_;
    std::vector<std::string> templateChain_;
    // file -> (template it uses, line), for the loop check.
    std::map<std::string, std::vector<std::pair<std::string, int>>> templateUses_;
};
