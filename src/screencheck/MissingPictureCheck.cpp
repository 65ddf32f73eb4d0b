/*
 * Goes over the shown nodes for sprites and buttons that name a picture but hold none, then over
 * the names the stop collected. The stop's names have no node to point at, so their path is the
 * root's.
 */
#include "screencheck/MissingPictureCheck.h"

#include "engine/Sprite.h"
#include "framework/kxMenuItem.h"

namespace {

std::string missing(const std::string& name) { return "picture [" + name + "] does not exist"; }

}  // namespace

void MissingPictureCheck::check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const {
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        if (const auto* sprite = dynamic_cast<const eng::Sprite*>(shown.node)) {
            // An empty name is passed over: without a name there is no lost picture to report.
            if (!sprite->getResourceName().empty() && !sprite->getTexture())
                findings.push_back({nodes.path(sprite), missing(sprite->getResourceName())});
        } else if (const auto* item = dynamic_cast<const kxMenuItem*>(shown.node)) {
            if (!item->getImageNormal().empty() && !item->getNormalImage())
                findings.push_back({nodes.path(item), missing(item->getImageNormal())});
        }
    }
    for (const std::string& name : nodes.stop().missingPictures)
        findings.push_back({nodes.path(nodes.stop().root), missing(name)});
}
