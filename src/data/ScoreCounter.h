#pragma once
// ScoreCounter: every amount the player owns or spends, by kind. Each change
// goes through change(), which tells the kind's observers and, when asked,
// stores the amount in the user data. Amounts are held and stored only
// enciphered with XTEA, as the pair (amount, 1).
#include "data/Xtea.h"
#include "framework/Observer.h"
#include "framework/Singlton.h"

#include <map>
#include <pugixml.hpp>
#include <string>

enum ScoreKind : int {
    kScoreBattleMoney = 0,  // the current level's money; never stored
    kScoreGold = 1,         // the persistent currency
    kScoreLives = 2,        // lives in the current level; never stored
    kScoreFuel = 3,         // spent to start a level
    kScoreTime = 4,         // seconds, shown on the score bar
    kScoreStars = 5,        // stars collected over the campaign
};

class ScoreCounter : public Singlton<ScoreCounter> {
    friend class Singlton<ScoreCounter>;

public:
    using Listeners = Observer<ScoreCounter, void(int)>;

    // The amount of `kind`; 0 for a kind never set.
    int getMoney(int kind) const;

    // amount += delta (no bounds), then the observers hear the new amount,
    // then, with `save`, the amount is written to the user data and saved.
    void change(int kind, int delta, bool save);
    void addMoney(int kind, int delta, bool save) { change(kind, delta, save); }
    void subMoney(int kind, int delta, bool save);
    void setMoney(int kind, int value, bool save);

    // Reads the amounts of the profile now in use again; the listeners
    // hear every kind that changes.
    void reload();

    // The listeners of `kind`, created empty on first request.
    Listeners& observer(int kind) { return observers_[kind]; }

    // Whether every enciphered pair stored in a user data document (on its
    // root and in each profile's element) deciphers
    // to a check word of 1, as every pair the counter writes does. A flipped
    // bit turns the pair into noise, so a save that fails is damaged; false
    // names the kind in `reason`. Old saves with plain amounts pass.
    static bool storedAmountsIntact(const pugi::xml_document& doc, std::string& reason);

protected:
    // Loads the stored amounts of kinds 0 to 6; an old save holding plain
    // amounts is rewritten in the enciphered form.
    void onCreate() override;

private:
    ScoreCounter();
    // The check above on one element's pairs (`root` tells the version).
    static bool amountsIntact(const pugi::xml_node& root, const pugi::xml_node& values, std::string& reason);

    xtea::Key key_;
    std::map<int, XteaWord> amounts_;
    std::map<int, Listeners> observers_;
};
