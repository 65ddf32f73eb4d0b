#pragma once
// MissingPictureCheck: a picture the screen names that does not exist. A
// layout's sprite keeps the name of a picture it could not find and shows
// nothing; a button keeps the name of its missing normal look; a picture
// the code asked for leaves no node, so the stop lists its name and it is
// reported at the stop's root.
//   /InventoryScene  picture [uniticons::flame.png] does not exist
#include "screencheck/ScreenCheck.h"

class MissingPictureCheck : public ScreenCheck {
public:
    void check(const ScreenNodes& nodes, std::vector<ScreenFinding>& findings) const override;
};
