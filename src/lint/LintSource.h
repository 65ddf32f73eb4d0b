#pragma once
// LintSource: one XML file of the content tree as the lint reads it: the
// parsed document and the means to say on which line an element or one of
// its attributes stands (pugixml gives byte offsets only). A file nested
// deeper than kMaxNestingDepth is not ok: the checks walk elements
// recursively and are not run on it.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

class LintSource {
public:
    // Reads and parses `fullPath`; `name` is the path shown in reports.
    LintSource(std::string name, const std::string& fullPath);

    const std::string& name() const { return name_; }
    bool ok() const { return ok_; }
    // Why the file is not checked, and the line of the fault, when !ok():
    // "XML does not parse: ..." or "elements nested deeper than ...".
    const std::string& problem() const { return problem_; }
    int problemLine() const { return problemLine_; }

    const pugi::xml_document& doc() const { return *doc_; }
    pugi::xml_node root() const { return doc_->document_element(); }

    int lineOf(const pugi::xml_node& node) const;
    // The line of `attribute` inside the start tag of `node`.
    int lineOf(const pugi::xml_node& node, const char* attribute) const;

private:
    int lineAt(size_t offset) const;

    std::string name_;
    std::string text_;
    std::shared_ptr<pugi::xml_document> doc_;
    std::vector<size_t> lineStarts_;
    bool ok_ = false;
    std::string problem_;
    int problemLine_ = 0;
};
