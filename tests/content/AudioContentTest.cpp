// The shipped sounds as a player hears them, measured from the built Ogg
// files: every name the game and its screens use is in "ini/sounds.xml";
// music tracks are one to two and a half minutes long and loop without a
// click or gap; effects are short, at one loudness and never clip; and
// the music sits below the effects.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/Mastering.h"
#include "content/Score.h"
#include "content/Sound.h"

namespace {

const std::string kData = PALISADE_BUILD_DATA;

struct Measured {
    content::Sound sound;
    content::Loudness loudness;
};

// Every file "ini/sounds.xml" names, decoded once for all tests.
const std::map<std::string, Measured>& shippedFiles() {
    static const std::map<std::string, Measured> files = [] {
        std::map<std::string, Measured> out;
        pugi::xml_document doc;
        doc.load_file((kData + "/ini/sounds.xml").c_str());
        for (pugi::xml_node s : doc.document_element().children("sound")) {
            const std::string file = s.attribute("value").value();
            if (out.count(file)) continue;
            Measured m;
            std::string error;
            if (!content::Sound::load(kData + "/" + file, m.sound, error)) ADD_FAILURE() << file << ": " << error;
            m.loudness = content::measure(m.sound);
            out[file] = std::move(m);
        }
        return out;
    }();
    return files;
}

bool isMusic(const std::string& file) { return file.rfind("audio/music/", 0) == 0; }

}  // namespace

TEST(AudioContent, EveryNameTheGameUsesIsInSoundsXml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kData + "/ini/sounds.xml").c_str()));
    std::set<std::string> names;
    for (pugi::xml_node s : doc.document_element().children("sound")) names.insert(s.attribute("name").value());
    const char* needed[] = {
        // screens and the battle
        "sound_button", "sound_click", "select_place", "inventory_action", "buy_gear", "sell_gear", "sound_coin",
        "sound_coins", "sound_star", "wave_start", "sound_wave_horn", "finish_level_win", "finish_level_fail",
        "sound_victory", "sound_defeat", "sound_life_lost", "sound_tower_build", "sound_build", "sound_tower_upgrade",
        "sound_upgrade", "sound_tower_sell", "sound_sell", "sound_dig",
        // tower families, hits
        "sound_shot_arrow", "sound_shot_cannon", "sound_shot_ice", "sound_shot_frost", "sound_shot_magic",
        "sound_shot_tesla", "sound_shot_lightning", "sound_shot_laser", "sound_shot_flame", "sound_hit_arrow",
        "sound_hit_ice", "sound_hit_magic", "sound_explosion", "sound_explosion_big",
        // creeps
        "sound_death_creep", "sound_death_big", "sound_death_runner", "sound_death_scout", "sound_death_brute",
        "sound_death_knight", "sound_death_bat", "sound_death_splitter", "sound_death_carrier", "sound_death_medic",
        "sound_death_firebug", "sound_death_boss",
        // music
        "music_title", "music_map1", "music_map2", "music_battle1", "music_battle2", "music_battle3",
        "music_battle_meadow", "music_battle_desert", "music_battle_snow", "music_battle_meadow_intense",
        "music_battle_desert_intense", "music_battle_snow_intense", "music_battle1_intense",
        "music_battle2_intense", "music_battle3_intense"};
    for (const char* n : needed) EXPECT_TRUE(names.count(n)) << n;
}

TEST(AudioContent, MusicTracksLoopSeamlesslyAtTheMusicLevel) {
    int tracks = 0;
    for (const auto& [file, m] : shippedFiles()) {
        if (!isMusic(file)) continue;
        ++tracks;
        SCOPED_TRACE(file);
        EXPECT_EQ(m.sound.rate(), 44100);
        EXPECT_EQ(m.sound.channels(), 2);
        EXPECT_GE(m.loudness.seconds, 60);
        EXPECT_LE(m.loudness.seconds, 150);
        EXPECT_NEAR(m.loudness.rmsDb, content::kMusicRmsDb, 1.0);
        EXPECT_LT(m.loudness.peakDb, -0.5) << "no clipping after encoding";
        const content::Seam seam = content::measureSeam(m.sound);
        EXPECT_TRUE(content::seamless(seam)) << "seam jump " << seam.jump << ", usual step " << seam.usualStep
                                             << ", quieter edge " << seam.edgeDb << " dB";
    }
    EXPECT_GE(tracks, 9) << "title, two maps, three regions in two intensities";
}

TEST(AudioContent, EachLoopIsExactlyAsLongAsItsScore) {
    // One sample more or less and the beat drifts at every repeat; padding
    // from the encoder would be a gap. Every score gives its track and one
    // more per layer, each with a name the game can play it by.
    int scores = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PALISADE_ASSETS) + "/audio/music")) {
        if (entry.path().extension() != ".score") continue;
        ++scores;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        content::Score score;
        std::string error;
        ASSERT_TRUE(content::parseScore(text.str(), score, error)) << error;
        EXPECT_TRUE(score.loop);
        std::set<std::string> tracks = {name};
        for (const content::ScorePart& p : score.parts)
            if (!p.layer.empty()) tracks.insert(name + "_" + p.layer);
        for (const std::string& track : tracks) {
            auto it = shippedFiles().find("audio/music/" + track + ".ogg");
            ASSERT_NE(it, shippedFiles().end()) << track << " has no name in ini/sounds.xml";
            EXPECT_EQ(it->second.sound.frames(), score.samplesAt(score.length, 44100)) << track;
        }
    }
    EXPECT_GE(scores, 6);
}

TEST(AudioContent, EffectsAreShortAtOneLoudnessAndNeverClip) {
    for (const auto& [file, m] : shippedFiles()) {
        if (isMusic(file)) continue;
        SCOPED_TRACE(file);
        const bool sting = file == "audio/sound/victory.ogg" || file == "audio/sound/defeat.ogg";
        EXPECT_GT(m.loudness.seconds, 0.03);
        EXPECT_LE(m.loudness.seconds, sting ? 7.0 : 2.7);
        EXPECT_NEAR(m.loudness.loudestDb, content::kEffectLoudnessDb, 2.0);
        EXPECT_LT(m.loudness.peakDb, -0.5);
    }
}

TEST(AudioContent, MusicSitsBelowTheEffects) {
    double loudestMusic = -200, quietestEffect = 0;
    for (const auto& [file, m] : shippedFiles()) {
        if (isMusic(file)) loudestMusic = std::max(loudestMusic, m.loudness.rmsDb);
        else quietestEffect = std::min(quietestEffect, m.loudness.loudestDb);
    }
    // The music's average level against the loudest moment of the quietest
    // effect: an effect always stands out of the music playing under it.
    EXPECT_LE(loudestMusic, quietestEffect - 3.0);
}
