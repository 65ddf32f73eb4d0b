/*
 * Turns a --set argument into a list of values and the place of one attribute in a loaded
 * document, then writes copies of that document with the value put in. parse must succeed before
 * write is used, since it loads the document and, through findAttribute, records the element as
 * child indexes from the root. Indexes are kept rather than a node because write changes a fresh
 * copy, where a node of the loaded document would be no use. The loaded document itself is never
 * changed, so each write starts from the original numbers.
 */
#include "desktop/tool/SweepSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "documents/Container.h"
#include "engine/FileUtils.h"

namespace {

// More values than this in one --set make a grid nobody waits for.
constexpr size_t kMaxValues = 200;

// The whole text must be a number: "8x" and an empty text are refused, and so are "inf", "nan" and
// values too large for a double.
bool readNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// Always gives at least one part, so findAttribute can take the last one unchecked. "unit/health"
// gives two parts; "unit/" gives "unit" and an empty one.
std::vector<std::string> splitPath(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(text.substr(start, slash - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Every element holding `name`, with its path of child indexes and names.
struct Holder {
    pugi::xml_node node;
    // The names include the root element and the indexes do not, so names is one longer.
    std::vector<size_t> indexes;
    std::vector<std::string> names;
};

// Walks the tree depth first with one shared path: each child is pushed before its subtree is
// visited and popped after it, so a Holder has to copy the path as it stands.
void collect(pugi::xml_node node, std::vector<size_t>& indexes, std::vector<std::string>& names, const std::string& name,
             std::vector<Holder>& out) {
    if (node.attribute(name.c_str())) out.push_back({node, indexes, names});
    size_t i = 0;
    // The index counts every child node, also those that are not elements and are skipped; follow
    // counts the same way, and the two must stay in step.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling(), ++i) {
        if (child.type() != pugi::node_element) continue;
        indexes.push_back(i);
        names.push_back(child.name());
        collect(child, indexes, names, name, out);
        indexes.pop_back();
        names.pop_back();
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "/") + n;
    return out;
}

// The reverse of the path made by collect: {1, 0} leads to the root's second child and then to its
// first. An empty path is the root itself.
pugi::xml_node follow(pugi::xml_node root, const std::vector<size_t>& indexes) {
    pugi::xml_node node = root;
    for (size_t index : indexes) {
        pugi::xml_node child = node.first_child();
        for (size_t i = 0; i < index && child; ++i) child = child.next_sibling();
        node = child;
    }
    return node;
}

}  // namespace

std::string SweepSetting::format(double value) {
    char text[32];
    // Six significant digits hide the rounding of computed steps: 3 * 0.1 is written as 0.3. The
    // file, the table and the chart thus show the same text.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

bool SweepSetting::parse(const std::string& argument, std::string& error) {
    const size_t colon = argument.find(':');
    // Searching from the colon on keeps an equals sign in the file name from being taken for the
    // one before the range.
    const size_t equals = argument.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos || colon == 0 || equals == colon + 1) {
        error = "--set " + argument + ": expected FILE:ATTR=A..B[:STEP]";
        return false;
    }
    const std::string file = argument.substr(0, colon);
    attribute_ = argument.substr(colon + 1, equals - colon - 1);
    std::string range = argument.substr(equals + 1), stepText = "1";
    // Only the part after the equals sign is searched, so this colon is not the one after FILE:
    // "8..14:2" becomes the range "8..14" and the step "2".
    if (const size_t stepColon = range.find(':'); stepColon != std::string::npos) {
        stepText = range.substr(stepColon + 1);
        range.resize(stepColon);
    }
    const size_t dots = range.find("..");
    double from = 0, to = 0, step = 0;
    if (dots == std::string::npos || !readNumber(range.substr(0, dots), from) || !readNumber(range.substr(dots + 2), to) ||
        !readNumber(stepText, step)) {
        error = "--set " + argument + ": the range is not A..B[:STEP] with numbers";
        return false;
    }
    if (step <= 0 || to < from) {
        error = "--set " + argument + ": the range needs A <= B and a step above 0";
        return false;
    }
    // The small addend saves the last value from rounding: 0..0.3:0.1 divides to just under 3 and
    // would lose 0.3. A step that does not meet B stops below it, so 8..13:2 gives 8, 10 and 12.
    const double count = std::floor((to - from) / step + 1e-9) + 1;
    // Compared as a double, before the cast to size_t, so that a tiny step cannot give a count
    // that does not fit.
    if (count > double(kMaxValues)) {
        error = "--set " + argument + ": " + format(count) + " values, at most " + std::to_string(kMaxValues);
        return false;
    }
    values_.clear();
    // Multiplies instead of adding the step repeatedly, so that rounding errors do not build up
    // along the range.
    for (size_t i = 0; i < size_t(count); ++i) values_.push_back(from + double(i) * step);

    document_ = file.rfind("ini/", 0) == 0 ? file : "ini/units/" + file;
    auto& files = eng::FileUtils::getInstance();
    const std::string container = containerPathFor(document_);
    doc_ = std::make_shared<pugi::xml_document>();
    const std::string packed = container.empty() ? std::string() : toStr(readFromFile(container, document_));
    // Remembers where the document came from, because write has to put it back in the same form
    // and under the matching path. A container that does not parse falls through to the plain
    // file.
    inContainer_ = !packed.empty() && doc_->load_buffer(packed.data(), packed.size());
    if (!inContainer_) {
        doc_->reset();
        const std::string plain = files.isFileExist(document_) ? files.getDataFromFile(document_) : std::string();
        if (plain.empty()) {
            error = "--set " + argument + ": no file " + document_ + " (a FILE is relative to ini/units/ unless it starts with ini/)";
            return false;
        }
        if (!doc_->load_buffer(plain.data(), plain.size())) {
            error = "--set " + argument + ": " + document_ + " does not parse";
            return false;
        }
    }
    return findAttribute(error);
}

bool SweepSetting::findAttribute(std::string& error) {
    std::vector<std::string> wanted = splitPath(attribute_);
    // The last part is the attribute; what remains are the element names that must end its path,
    // possibly none.
    attributeName_ = wanted.back();
    wanted.pop_back();
    std::vector<Holder> holders, matching;
    std::vector<size_t> indexes;
    std::vector<std::string> names;
    pugi::xml_node root = doc_->document_element();
    if (root && !attributeName_.empty()) {
        names.push_back(root.name());
        collect(root, indexes, names, attributeName_, holders);
    }
    // Compares from the end: "positive" matches an element at unit/effects/positive. The length
    // test comes first because std::equal reads as many names as are wanted, and with none wanted
    // each holder matches.
    for (const Holder& h : holders)
        if (h.names.size() >= wanted.size() && std::equal(wanted.rbegin(), wanted.rend(), h.names.rbegin()))
            matching.push_back(h);
    const std::string where = "--set: " + document_ + " ";
    if (matching.empty()) {
        error = where + "has no element with " + (wanted.empty() ? "" : "path ending " + joined(wanted) + " and ") +
                "attribute " + attributeName_;
        return false;
    }
    if (matching.size() > 1) {
        error = where + "has " + std::to_string(matching.size()) + " elements with " + attributeName_ +
                "; name one by its path:";
        for (const Holder& h : matching) error += " " + joined(h.names) + "/" + attributeName_;
        return false;
    }
    double current = 0;
    // The current number is not used further; reading it only refuses attributes that hold text,
    // before any sim is played.
    if (!readNumber(matching[0].node.attribute(attributeName_.c_str()).value(), current)) {
        error = where + joined(matching[0].names) + "/" + attributeName_ + " is \"" +
                matching[0].node.attribute(attributeName_.c_str()).value() + "\", not a number";
        return false;
    }
    elementPath_ = matching[0].indexes;
    return true;
}

bool SweepSetting::write(const std::string& overlay, const std::vector<Change>& changes, std::string& error) {
    namespace fs = std::filesystem;
    for (size_t i = 0; i < changes.size(); ++i) {
        const SweepSetting& first = *changes[i].setting;
        bool seen = false;
        // The first change to a document writes the file with all changes to it, so later ones are
        // skipped; writing them separately would overwrite the first value.
        for (size_t j = 0; j < i; ++j) seen = seen || changes[j].setting->document_ == first.document_;
        if (seen) continue;
        pugi::xml_document copy;
        // A deep copy, so the value of one grid point does not leak into the next.
        copy.reset(*first.doc_);
        for (size_t j = i; j < changes.size(); ++j) {
            const SweepSetting& s = *changes[j].setting;
            if (s.document_ != first.document_) continue;
            follow(copy.document_element(), s.elementPath_)
                .attribute(s.attributeName_.c_str())
                .set_value(format(changes[j].value).c_str());
        }
        const std::string text = documentText(copy);
        // A container lies under its own path, not the document's, so both the target and the
        // bytes depend on inContainer_.
        const fs::path target = fs::path(overlay) / (first.inContainer_ ? containerPathFor(first.document_) : first.document_);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        const std::string bytes = first.inContainer_ ? makeContainer(first.document_, CryptoData(text)) : text;
        int errorNumber = 0;
        if (!eng::FileUtils::getInstance().writeFileAtomically(target.string(), bytes, &errorNumber)) {
            error = "cannot write " + target.string() + ": " + std::strerror(errorNumber);
            return false;
        }
    }
    return true;
}
