// Documents, node building and the element algorithm of the layout loader.
#include "framework/xmlLoader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "documents/DocumentLoader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/Factory.h"
#include "framework/NestingLimit.h"
#include "framework/NodeExt.h"
#include "framework/NodePath.h"
#include "framework/ParamCollection.h"
#include "framework/ValueSyntax.h"
#include "framework/WidgetHooks.h"
#include "framework/xmlLoaderDetail.h"

namespace xmlLoader {

namespace {

std::map<std::string, DocPtr>& documents() {
    static std::map<std::string, DocPtr> cache;
    return cache;
}

struct Directory {
    NodeExt* extension;
    eng::IntrusivePtr<eng::Node> keep;
};

std::vector<Directory>& directories() {
    static std::vector<Directory> stack;
    return stack;
}

// Files being loaded right now, outermost first (see detail::FileScope).
std::vector<std::string>& fileChain() {
    static std::vector<std::string> chain;
    return chain;
}

// How many elements are being applied inside one another right now. Layouts
// in files are refused by getDoc when they nest too deep; this catches the
// rest (elements built in memory, templates stacked inside templates)
// before the stack runs out.
class NestingScope {
public:
    explicit NestingScope(const pugi::xml_node& element) : element_(element) {
        tooDeep_ = ++depth() > kMaxNestingDepth;
        if (tooDeep_) report();
    }
    ~NestingScope() {
        if (--depth() == 0) reported() = false;
    }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
    bool tooDeep() const { return tooDeep_; }
    // False, once reported, when the children of this element would lie
    // deeper than the limit: they are then not even built.
    bool roomForChildren() {
        if (depth() < kMaxNestingDepth) return true;
        report();
        return false;
    }

private:
    void report() {
        if (reported()) return;
        reported() = true;
        const std::string& file = detail::currentFile();
        eng::logf("xmlLoader: layout [%s] nests deeper than %d levels; the deeper part is not loaded",
                  file.empty() ? element_.path().c_str() : file.c_str(), kMaxNestingDepth);
    }

    static int& depth() {
        static int value = 0;
        return value;
    }
    static bool& reported() {
        static bool value = false;
        return value;
    }
    pugi::xml_node element_;
    bool tooDeep_ = false;
};

// True when an element of the document lies more than kMaxNestingDepth
// levels deep (the root element is level 1). pugixml walks the tree without
// recursion.
bool nestsTooDeep(pugi::xml_document& doc) {
    struct Walker : pugi::xml_tree_walker {
        bool deeper = false;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && depth() >= kMaxNestingDepth) deeper = true;
            return !deeper;
        }
    } walker;
    doc.traverse(walker);
    return walker.deeper;
}

eng::IntrusivePtr<eng::Node> buildByType(const std::string& type) {
    return Factory::shared().build<eng::Node>(type);
}

std::string attr(const pugi::xml_node& element, const char* name) { return element.attribute(name).as_string(); }

struct GotNode {
    eng::IntrusivePtr<eng::Node> node;
    bool fromTemplate = false;
    bool existing = false;  // found by "path" or "name", not built here
};

// An existing node may be moved under `container` only when it has a place
// to leave and moving it keeps the tree a tree: never the container itself,
// one of its parents or a root such as the running scene.
bool mayMoveUnder(const GotNode& got, eng::Node* container) {
    if (!got.existing) return true;
    return got.node->getParent() && !got.node->isSelfOrAncestorOf(container);
}

// Template, then an existing node by path, then an existing child by name,
// then a new node of the element's type.
GotNode getorbuild_node(eng::Node* parent, const pugi::xml_node& element) {
    const std::string templ = attr(element, "template");
    if (!templ.empty()) {
        if (auto node = load_node(macros::parse(templ))) return {node, true};
    }
    const std::string path = attr(element, "path");
    if (!path.empty()) {
        if (eng::Node* node = getNodeByPath(parent, path)) return {eng::IntrusivePtr<eng::Node>(node), false, true};
    }
    const std::string name = attr(element, "name");
    if (!name.empty()) {
        if (eng::Node* node = parent->getChildByName(name)) return {eng::IntrusivePtr<eng::Node>(node), false, true};
    }
    const std::string type = attr(element, "type");
    if (type.empty()) {
        eng::logf("xmlLoader (getorbuild_node): empty type. xml node path: [%s]", element.path().c_str());
    }
    return {buildByType(type), false};
}

void loadChildren(eng::Node* parent, const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children("node")) {
        GotNode got = getorbuild_node(parent, child);
        if (!got.node) continue;
        load(got.node.get(), child, got.fromTemplate);
        // An existing node already has its place ("/" names the scene).
        if (!got.existing && !got.node->getParent()) parent->addChild(got.node, got.node->getLocalZOrder());
    }
}

void loadParallaxChildren(eng::Node* parallax, const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const eng::Vec2 ratio = strToPoint(macros::parse(attr(child, "ratio")));
        const eng::Vec2 offset = strToPoint(macros::parse(attr(child, "offset")));
        GotNode got = getorbuild_node(parallax, child);
        if (!got.node) continue;
        load(got.node.get(), child, got.fromTemplate);
        if (!mayMoveUnder(got, parallax)) continue;
        got.node->removeFromParent(false);
        detail::addParallaxChild(parallax, got.node, got.node->getLocalZOrder(), ratio, offset);
    }
}

void loadScrollMenuItems(ScrollMenuHooks* menu, const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string normal = macros::parse(attr(child, "imageN"));
        const std::string selected = macros::parse(attr(child, "imageS"));
        const std::string disabled = macros::parse(attr(child, "imageD"));
        const std::string text = macros::parse(attr(child, "text"));
        const std::string font = macros::parse(attr(child, "font"));
        // Unnamed items are all new: the empty name would find the first one.
        const std::string name = attr(child, "name");
        eng::Node* item = name.empty() ? nullptr : menu->getItemNodeByName(name);
        if (!item) item = menu->pushItem(normal, selected, disabled, font, text);
        if (item) load(item, child, false);
    }
    menu->align(menu->getAlignedColums());
}

void loadChildrenNotScissor(eng::Node* node, ScrollMenuHooks* menu, const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children("node")) {
        GotNode got = getorbuild_node(node, child);
        if (!got.node) continue;
        load(got.node.get(), child, got.fromTemplate);
        if (got.node->getParent() == node || !mayMoveUnder(got, node)) continue;
        got.node->removeFromParent(false);
        menu->addChildNotScissor(got.node.get(), got.node->getLocalZOrder());
    }
}

}  // namespace

namespace detail {

FileScope::FileScope(const std::string& path, Use use) {
    auto& chain = fileChain();
    looped_ = use == Use::layout && std::find(chain.begin(), chain.end(), path) != chain.end();
    if (looped_) {
        std::string names;
        for (const std::string& name : chain) names += name + " -> ";
        eng::logf("xmlLoader: template loop [%s%s]", names.c_str(), path.c_str());
    } else {
        chain.push_back(path);
    }
}

FileScope::~FileScope() {
    if (!looped_) fileChain().pop_back();
}

const std::string& currentFile() {
    static const std::string none;
    return fileChain().empty() ? none : fileChain().back();
}

void silent(const char* format, ...) {
    // These diagnostics (unlisted elements, unknown attributes...) are kept
    // out of the normal log on purpose; they show in the "layout" category
    // at the debug level only.
    va_list args;
    va_start(args, format);
    eng::logInV("layout", eng::LogLevel::Debug, format, args);
    va_end(args);
}

}  // namespace detail

DocPtr getDoc(const std::string& path) {
    auto& cache = documents();
    // A new data root, overlay or search path may give a name another file:
    // what was read before no longer holds.
    static uint64_t generation = 0;
    const uint64_t now = eng::FileUtils::getInstance().getLookupGeneration();
    if (now != generation) {
        cache.clear();
        generation = now;
    }
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    DocPtr doc = loadDoc(std::string(), path);
    if (nestsTooDeep(*doc)) {
        eng::logf("xmlLoader: file [%s] nests deeper than %d levels; not loaded", path.c_str(), kMaxNestingDepth);
        doc = std::make_shared<pugi::xml_document>();
    }
    cache[path] = doc;
    return doc;
}

std::string object_type(const std::string& path) {
    std::vector<std::string> seen;
    std::string file = path;
    while (std::find(seen.begin(), seen.end(), file) == seen.end()) {
        seen.push_back(file);
        pugi::xml_node root = getDoc(file)->document_element();
        std::string type = attr(root, "type");
        if (!type.empty()) return type;
        file = macros::parse(attr(root, "template"));
        if (file.empty()) return {};
    }
    return {};
}

void load(ParamCollection* params, const std::string& path) {
    if (!params) return;
    pugi::xml_node root = getDoc(path)->document_element();
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        (*params)[attr(child, "name")] = attr(child, "value");
    }
}

eng::IntrusivePtr<eng::Node> load_node(const std::string& path) {
    detail::FileScope scope(path);
    if (scope.looped()) return nullptr;
    pugi::xml_node root = getDoc(path)->document_element();
    if (!root) return nullptr;
    return load_node(root);
}

eng::IntrusivePtr<eng::Node> load_node(const pugi::xml_node& element) {
    if (!element) return nullptr;
    const std::string type = attr(element, "type");
    const std::string templ = attr(element, "template");
    eng::IntrusivePtr<eng::Node> node;
    bool fromTemplate = false;
    if (!templ.empty()) {
        node = load_node(macros::parse(templ));
        fromTemplate = true;
    } else {
        if (type.empty()) {
            eng::logf("xmlLoader (load_node): empty type. xml node path: [%s]", element.path().c_str());
        }
        node = buildByType(type);
    }
    if (!node) return nullptr;
    if (auto* extension = dynamic_cast<NodeExt*>(node.get())) {
        bookDirectory(extension);
        load(node.get(), element, fromTemplate);
        unbookDirectory();
    } else {
        load(node.get(), element, fromTemplate);
    }
    return node;
}

void load(eng::Node* node, const std::string& path) {
    if (!node) return;
    detail::FileScope scope(path);
    if (scope.looped()) return;
    pugi::xml_node root = getDoc(path)->document_element();
    if (root) load(node, root, false);
}

void load(eng::Node* node, const pugi::xml_node& element, bool fromTemplate) {
    if (!node || !element) return;
    NestingScope nesting(element);
    if (nesting.tooDeep()) return;
    if (!fromTemplate) {
        const std::string templ = macros::parse(attr(element, "template"));
        if (!templ.empty()) load(node, templ);
    }
    for (pugi::xml_attribute attribute : element.attributes()) {
        setProperty(node, attribute.name(), attribute.as_string());
    }
    auto* extension = dynamic_cast<NodeExt*>(node);
    auto* scrollMenu = dynamic_cast<ScrollMenuHooks*>(node);
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (extension && extension->loadXmlEntity(name, child)) continue;
        const bool nodes = name == "children" || name == "items" || name == "children_nonscissor";
        if (nodes && !nesting.roomForChildren()) continue;
        if (name == "children") {
            if (detail::isParallax(node)) {
                loadParallaxChildren(node, child);
            } else {
                loadChildren(node, child);
            }
        } else if (name == "items") {
            if (scrollMenu) loadScrollMenuItems(scrollMenu, child);
        } else if (name == "children_nonscissor") {
            if (scrollMenu) loadChildrenNotScissor(node, scrollMenu, child);
        } else if (name == "actions") {
            if (extension) extension->loadActions(child);
        } else if (name == "events") {
            if (extension) extension->loadEvents(child);
        } else {
            detail::silent("xml node will not reading. path=[%s]", child.path().c_str());
        }
    }
}

MenuCallback get_callback_by_description(const std::string& description) {
    auto& stack = directories();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!it->extension) continue;
        if (MenuCallback callback = it->extension->get_callback_by_description(description)) return callback;
    }
    return nullptr;
}

// Every push is matched by one pop, so a null extension is kept too.
void bookDirectory(NodeExt* extension) {
    eng::Node* node = extension ? extension->as_node_pointer() : nullptr;
    // A node still being constructed (no owner yet) must not be released here.
    if (node && node->referenceCount() == 0) node = nullptr;
    directories().push_back({extension, eng::IntrusivePtr<eng::Node>(node)});
}

void unbookDirectory() {
    if (!directories().empty()) directories().pop_back();
}

}  // namespace xmlLoader
