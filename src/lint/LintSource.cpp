/*
 * Loads one XML file, keeps its raw text beside the parsed document and turns byte offsets into
 * line numbers. The constructor does all the reading and leaves early at the first fault, with ok_
 * still false and the reason in problem_. The line table is filled before parsing because the
 * fault lines need it as well.
 */
#include "lint/LintSource.h"

#include "lint/NestingDepth.h"

#include <algorithm>
#include <fstream>
#include <sstream>

LintSource::LintSource(std::string name, const std::string& fullPath)
    : name_(std::move(name)), doc_(std::make_shared<pugi::xml_document>()) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        problem_ = "XML does not parse: cannot be read";
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text_ = bytes.str();
    lineStarts_.push_back(0);
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    }
    // load_buffer parses a copy, so text_ stays unchanged for the attribute search in lineOf.
    pugi::xml_parse_result result = doc_->load_buffer(text_.data(), text_.size());
    if (!result) {
        problem_ = std::string("XML does not parse: ") + result.description();
        problemLine_ = lineAt(size_t(std::max<ptrdiff_t>(result.offset, 0)));
        return;
    }
    if (!doc_->document_element()) {
        problem_ = "XML does not parse: has no root element";
        problemLine_ = 1;
        return;
    }
    if (pugi::xml_node deep = firstTooDeep(doc_->document_element())) {
        problem_ = "elements nested deeper than " + std::to_string(kMaxNestingDepth) + " levels; the file is not checked";
        problemLine_ = lineOf(deep);
        return;
    }
    ok_ = true;
}

int LintSource::lineAt(size_t offset) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return int(it - lineStarts_.begin());
}

int LintSource::lineOf(const pugi::xml_node& node) const {
    ptrdiff_t offset = node.offset_debug();
    return offset < 0 ? 0 : lineAt(size_t(offset));
}

int LintSource::lineOf(const pugi::xml_node& node, const char* attribute) const {
    ptrdiff_t start = node.offset_debug();
    if (start < 0) return 0;
    const size_t end = text_.find('>', size_t(start));
    const std::string name = attribute;
    size_t at = size_t(start);
    while (true) {
        at = text_.find(name, at + 1);
        // Once the search leaves the start tag, the line of the element itself is the answer.
        if (at == std::string::npos || (end != std::string::npos && at > end)) return lineAt(size_t(start));
        const char before = text_[at - 1];
        size_t after = at + name.size();
        while (after < text_.size() && (text_[after] == ' ' || text_[after] == '\t' || text_[after] == '\n' ||
                                        text_[after] == '\r'))
            ++after;
        // A hit counts only as a whole attribute name: white space before it rules out "name"
        // inside "filename", and the "=" after it, with optional white space between, rules out
        // most words within values.
        const bool boundary = before == ' ' || before == '\t' || before == '\n' || before == '\r';
        if (boundary && after < text_.size() && text_[after] == '=') return lineAt(at);
    }
}
