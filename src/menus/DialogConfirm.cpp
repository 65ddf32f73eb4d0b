/*
 * Loads a yes/no window from an XML layout and passes the answer to the subscribed listeners. The
 * layout's items reach cb_select and cb_dontask through get_callback_by_description. The tick only
 * flips ticked_; cb_select later adds it to the answer and stores it under the question's name.
 * Closing through disappearance counts as a no.
 */
#include "menus/DialogConfirm.h"

#include "data/UserData.h"
#include "engine/Menu.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"

eng::IntrusivePtr<DialogConfirm> DialogConfirm::create(const std::string& path, const std::string& name,
                                                       bool showDontAsk) {
    return eng::make<DialogConfirm>(path, name, showDontAsk);
}

bool DialogConfirm::init(const std::string& path, const std::string& name, bool showDontAsk) {
    if (!LayerExt::init()) return false;
    name_ = name;
    // The layout reads the macro while it loads, so it must be set before and is dropped right
    // after.
    xmlLoader::macros::set("dontask_visible", showDontAsk ? "true" : "false");
    NodeExt::load(path);
    xmlLoader::macros::erase("dontask_visible");
    return true;
}

bool DialogConfirm::isDontAsk(const std::string& name) { return UserData::shared().get("dialog_dontask_" + name, false); }

void DialogConfirm::setDontAsk(const std::string& name) { UserData::shared().write("dialog_dontask_" + name, true); }

MenuCallback DialogConfirm::get_callback_by_description(const std::string& name) {
    if (name == "ok") return [this](eng::Ref* sender) { cb_select(sender, true); };
    if (name == "cancel") return [this](eng::Ref* sender) { cb_select(sender, false); };
    if (name == "dontask") return [this](eng::Ref* sender) { cb_dontask(sender); };
    return LayerExt::get_callback_by_description(name);
}

void DialogConfirm::cb_dontask(eng::Ref* sender) {
    ticked_ = !ticked_;
    auto* item = dynamic_cast<kxMenuItem*>(sender);
    if (!item) return;
    const ParamCollection& params = item->getParamCollection();
    auto picture = params.find(ticked_ ? "on" : "off");
    if (picture != params.end()) item->setImageNormal(picture->second);
}

void DialogConfirm::cb_select(eng::Ref*, bool ok) {
    // A yes with the tick set gives 1 + 4 = 5 and a no with it 2 + 4 = 6, so listeners must test
    // bits, not compare whole values.
    const int answer = (ok ? Yes : No) + (ticked_ ? DontAsk : 0);
    if (ticked_) setDontAsk(name_);
    eng::IntrusivePtr<DialogConfirm> keep(this);  // a listener may close the scene
    // Without listeners the answer counts as accepted; otherwise a single true among the results
    // closes the window.
    bool accepted = listeners.empty();
    for (bool result : listeners.pushevent_result(answer)) accepted = accepted || result;
    // Calls the base class directly, because the override below would send the listeners a second
    // answer, No.
    if (accepted) LayerExt::disappearance(true);
}

void DialogConfirm::disappearance(bool) {
    if (auto* menu = getChildByName("menu")) {
        if (auto* engineMenu = dynamic_cast<eng::Menu*>(menu)) engineMenu->setEnabled(false);
    }
    listeners.pushevent(No);
    LayerExt::disappearance(false);
}
