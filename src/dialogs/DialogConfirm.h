#pragma once
// DialogConfirm: the game's yes/no question window, with an optional tick
// "don't ask again" remembered per question (user data "dialog_dontask_" +
// name). Its layout offers the callbacks "ok", "cancel" and "dontask"; the
// macro "dontask_visible" is "true" or "false" while the layout loads.
//   <dialog type="layerext">
//     <children>
//       <node type="menu" name="menu"><children>
//         <node type="menuitem" name="ok" callback="ok" text="button_yes" .../>
//         <node type="menuitem" name="cancel" callback="cancel" text="button_no" .../>
//         <node type="menuitem" name="dontask" callback="dontask" visible="##dontask_visible##"
//               imageN="images::ui/check_off.png"/>
//       </children></node>
//     </children>
//   </dialog>
// The tick item's layout parameters "on" and "off" name its two pictures.
// Listeners get the answer: Yes (1) or No (2), plus 4 when ticked; when
// every listener returns false the dialog stays open.
#include <string>

#include "framework/LayerExt.h"
#include "framework/Observer.h"

class DialogConfirm : public LayerExt {
public:
    enum Answer { Yes = 1, No = 2, DontAsk = 4 };

    static eng::IntrusivePtr<DialogConfirm> create(const std::string& path, const std::string& name, bool showDontAsk);
    bool init(const std::string& path, const std::string& name, bool showDontAsk);

    static bool isDontAsk(const std::string& name);
    static void setDontAsk(const std::string& name);

    MenuCallback get_callback_by_description(const std::string& description) override;
    // Closing without a choice (the back key): the listeners hear No.
    void disappearance(bool force) override;

    void cb_select(eng::Ref* sender, bool ok);
    void cb_dontask(eng::Ref* sender);

    const std::string& getName() const { return name_; }
    // Answered (or closed) already: further answers are ignored.
    bool isAnswered() const { return answered_; }

    Observer<DialogConfirm, bool(int)> listeners;

private:
    using LayerExt::init;

    std::string name_;
    bool ticked_ = false;
    bool answered_ = false;
};
