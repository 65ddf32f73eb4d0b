#pragma once
// EventPlaySound: plays a sound effect, at once or after "predelay" seconds;
// a looped sound is stopped again after "duration" seconds. The event stays
// alive while a play or a stop is pending.
//   <playsound sound="##sound_fire##" looped="yes" duration="2" predelay="0.5"/>
#include <functional>

#include "framework/EventBase.h"

class EventPlaySound : public EventBase {
public:
    // The sound player: starts an effect and returns its id (-1: nothing
    // started), and stops one by id. Installed by the audio layer; while it
    // is not, nothing plays.
    static std::function<int(const std::string& path, bool looped, float pan)> PlayEffect;
    static std::function<void(int id)> StopEffect;

    static eng::IntrusivePtr<EventPlaySound> create() { return eng::make<EventPlaySound>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

    void play();
    void stop();

private:
    std::string playKey() const;
    std::string stopKey() const;

    std::string sound_;
    int id_ = -1;
    bool looped_ = false;
    float predelay_ = 0;
    float duration_ = 0;
    float panoram_ = 0;
};
