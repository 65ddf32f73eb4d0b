#pragma once
// TextOverlapCheck: two shown texts whose ink crosses by more than the
// slack on both axes. Texts on the scrolled map or battle field move with
// it and are left out, as are texts the view cuts off; a text drawn twice
// at one place (a shadow under its copy) is one text. Each pair is
// reported once, at the text drawn later:
//   /GamePauseLayer/text_music_off  text "Музыка: выкл." overlaps /GamePauseLayer/text_sound_on "Звук: вкл."
#include "screencheck/ScreenCheck.h"

class TextOverlapCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
};
