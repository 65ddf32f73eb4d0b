#pragma once
// TextOverlapCheck: two shown texts whose ink crosses by more than the
// slack on both axes, and a text that a frame (a button, a panel, a frame
// picture: see TextFitCheck) drawn after it covers, save the frames it
// sits in. Texts on the scrolled map or battle field move with
// it and are left out, as are texts the view cuts off; a text drawn twice
// at one place (a shadow under its copy) is one text. Each pair is
// reported once, at the text drawn later:
//   /pause/text_sound_on  text "Звук: вкл." overlaps /pause/text_music_on "Музыка: вкл."
//   /VictoryMenu/award  text "Новое снаряжение!" is covered by /VictoryMenu/menu/info1 drawn over it
#include "screencheck/ScreenCheck.h"

class TextOverlapCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
};
