#pragma once
// DialogConfirm: the game's yes/no question window, with an optional tick
// "don't ask again" remembered per question name. Callers subscribe to the
// answer: Yes = 1 or No = 2, plus 4 when the tick was set. A listener that
// returns false for every answer keeps the dialog open (a refused choice).
//
//   auto dialog = DialogConfirm::create("ini/dialogs/gameexit.xml", "gameexit", false);
//   dialog->listeners.add(getObjectId(), [](int answer) { return answer & DialogConfirm::Yes; });
//   scene->pushLayer(dialog, true);
//
// The layout's menu items use the callbacks "ok", "cancel" and "dontask";
// the macro "dontask_visible" is "true" or "false" while it loads, and the
// tick item's parameters "on" and "off" name its two pictures.
#include <string>

#include "framework/LayerExt.h"
#include "framework/Observer.h"

class DialogConfirm : public LayerExt {
public:
    static constexpr int Yes = 1;
    static constexpr int No = 2;
    static constexpr int DontAsk = 4;

    static eng::IntrusivePtr<DialogConfirm> create(const std::string& path, const std::string& name, bool showDontAsk);
    using LayerExt::init;
    bool init(const std::string& path, const std::string& name, bool showDontAsk);

    static bool isDontAsk(const std::string& name);
    static void setDontAsk(const std::string& name);

    MenuCallback get_callback_by_description(const std::string& name) override;
    void disappearance(bool force) override;

    Observer<DialogConfirm, bool(int)> listeners;

    void cb_select(eng::Ref* sender, bool ok);
    void cb_dontask(eng::Ref* sender);
    bool isTicked() const { return ticked_; }

private:
    std::string name_;
    bool ticked_ = false;
};
