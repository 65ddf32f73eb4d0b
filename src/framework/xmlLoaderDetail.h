#pragma once
// Internal helpers shared by the files of the layout loader.
#include <string>

#include "engine/Node.h"

namespace xmlLoader::detail {

// Marks a file as being loaded for as long as it lives. Building or applying
// a layout file that is already being loaded around it would never finish:
// that is a loop, logged once, and the file is not marked again. Files read
// for something else (an action) are only marked, for messages.
class FileScope {
public:
    enum class Use { layout, other };
    explicit FileScope(const std::string& path, Use use = Use::layout);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;
    bool looped() const { return looped_; }

private:
    bool looped_ = false;
};

// The innermost file being loaded, for messages; empty when none.
const std::string& currentFile();

// Composes a diagnostic and drops it; for messages kept out of the log.
void silent(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool isParallax(eng::Node* node);
void addParallaxChild(eng::Node* parallax, const eng::IntrusivePtr<eng::Node>& child, int z,
                      const eng::Vec2& ratio, const eng::Vec2& offset);

}  // namespace xmlLoader::detail
