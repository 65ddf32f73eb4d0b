#pragma once
// Panel: a frame of nine pictures that stretches to any size ("panel").
// The pictures are folder + "1.png" ... folder + "9.png", read left to right
// and top to bottom: corners keep their size, the edges stretch along their
// side and the middle piece fills the rest.
//   <node type="panel" folder="images::ui/panel_" size="400x300"/>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/WidgetHooks.h"

class Panel : public eng::Node, public PanelHooks {
public:
    static eng::IntrusivePtr<Panel> create();
    static eng::IntrusivePtr<Panel> create(const std::string& folder);
    static eng::IntrusivePtr<Panel> create(const std::string& folder, const eng::Size& size);

    bool init() override;
    bool init(const std::string& folder);
    bool init(const std::string& folder, const eng::Size& size);

    void setFolder(const std::string& folder) override;
    void setContentSize(const eng::Size& size) override;

    // Nine entries once built; a picture the image manager could not make
    // is an empty entry.
    const std::vector<eng::IntrusivePtr<eng::Sprite>>& getPieces() const { return pieces_; }
    void destroyFrames();

private:
    void createFrames();

    std::vector<eng::IntrusivePtr<eng::Sprite>> pieces_;
    std::string folder_;
};
