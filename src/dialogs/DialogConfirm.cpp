/*
 * Runs a modal yes/no question from a layout file to its listeners. The layout's menu items reach
 * cb_select and cb_dontask through the callbacks looked up by name, and closing the window any
 * other way counts as No. Both ways out share the flag answered_, so once the window is closing no
 * second answer goes out.
 */
#include "dialogs/DialogConfirm.h"

#include "data/UserData.h"
#include "engine/Menu.h"
#include "framework/MacroScope.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"

namespace {

std::string dontAskKey(const std::string& name) { return "dialog_dontask_" + name; }

}  // namespace

eng::IntrusivePtr<DialogConfirm> DialogConfirm::create(const std::string& path, const std::string& name,
                                                       bool showDontAsk) {
    return eng::make<DialogConfirm>(path, name, showDontAsk);
}

bool DialogConfirm::init(const std::string& path, const std::string& name, bool showDontAsk) {
    if (!LayerExt::init()) return false;
    name_ = name;
    MacroScope macros{{"dontask_visible", showDontAsk ? "true" : "false"}};
    // Checks that the document has a root element before loading it.
    const bool loaded = bool(xmlLoader::getDoc(path)->document_element());
    if (loaded) NodeExt::load(path);
    // A question whose window cannot be read is not asked.
    return loaded;
}

bool DialogConfirm::isDontAsk(const std::string& name) { return UserData::shared().get(dontAskKey(name), false); }

void DialogConfirm::setDontAsk(const std::string& name) { UserData::shared().write(dontAskKey(name), true); }

MenuCallback DialogConfirm::get_callback_by_description(const std::string& description) {
    if (description == "ok") return [this](eng::Ref* sender) { cb_select(sender, true); };
    if (description == "cancel") return [this](eng::Ref* sender) { cb_select(sender, false); };
    if (description == "dontask") return [this](eng::Ref* sender) { cb_dontask(sender); };
    return LayerExt::get_callback_by_description(description);
}

void DialogConfirm::cb_dontask(eng::Ref* sender) {
    // The tick lives only in memory here; cb_select stores it once an answer is given.
    ticked_ = !ticked_;
    if (auto* item = dynamic_cast<kxMenuItem*>(sender)) {
        const ParamCollection& params = item->getParamCollection();
        item->setImageNormal(params.get(ticked_ ? "on" : "off"));
    }
}

void DialogConfirm::cb_select(eng::Ref*, bool ok) {
    if (answered_) return;
    // Keeps the window alive to the end of the call, as a listener may drop the last other
    // reference to it.
    eng::IntrusivePtr<DialogConfirm> self(this);
    // The parts are separate bits, so a ticked Yes is 1 + 4 = 5 and a ticked No is 2 + 4 = 6;
    // listeners must test bits, not compare for equality.
    const int answer = (ok ? Yes : No) + (ticked_ ? DontAsk : 0);
    if (ticked_) {
        setDontAsk(name_);
        UserData::shared().save();
    }
    const bool anyone = !listeners.empty();
    // With no listeners the window closes at once; otherwise one true result is enough.
    bool close = !anyone;
    for (bool result : listeners.pushevent_result(answer)) close = close || result;
    if (!close) return;
    answered_ = true;
    // Calls the base directly, since the override below would return at once with answered_ set.
    LayerExt::disappearance(true);
}

void DialogConfirm::disappearance(bool) {
    if (answered_) return;
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByName("menu"))) menu->setEnabled(false);
    // Set before the listeners run, so a listener that closes the window again gets no second No.
    // Their results are ignored here: this close cannot be refused.
    answered_ = true;
    eng::IntrusivePtr<DialogConfirm> self(this);
    listeners.pushevent_result(No);
    LayerExt::disappearance(false);
}
