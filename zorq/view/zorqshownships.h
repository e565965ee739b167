// What the Zorq distance overlay asks the play screen: the ships of its two information cards.
#pragma once

class ZorqShownShips {
   public:
    virtual ~ZorqShownShips() = default;

    // True when both cards (left and right) are shown, with the indices of their ships in the
    // battle's ships; false while fewer than two are shown.
    virtual bool getShownShips(int& left, int& right) = 0;
};
