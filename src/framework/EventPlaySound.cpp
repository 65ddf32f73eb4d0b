/*
 * A request reaches play at once or through a one-shot scheduler entry, and a looped play books a
 * second entry that calls stop. id_ links the two: play stores what the player returned, and stop
 * hands it back. The scheduler entries hold a reference to the event.
 */
#include "framework/EventPlaySound.h"

#include "engine/Director.h"
#include "framework/ValueConvert.h"

std::function<int(const std::string&, bool, float)> EventPlaySound::PlayEffect;
std::function<void(int)> EventPlaySound::StopEffect;

// The two keys differ in their prefix, so a pending play and a pending stop of the same event do
// not block each other.
std::string EventPlaySound::playKey() const { return "EventPlaySound::play" + toStr(objectId()); }
std::string EventPlaySound::stopKey() const { return "EventPlaySound::stop" + toStr(objectId()); }

void EventPlaySound::execute(NodeExt*) {
    if (predelay_ == 0) {
        play();
        return;
    }
    eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
    const std::string key = playKey();
    // A second execute during the delay is dropped, and the first one keeps its time.
    if (scheduler.isScheduled(key, this)) return;
    eng::IntrusivePtr<EventPlaySound> self(this);
    scheduler.scheduleOnce([self](float) { self->play(); }, this, predelay_, key);
}

void EventPlaySound::play() {
    // Without a player id_ becomes -1, which stop treats as nothing to do.
    id_ = PlayEffect ? PlayEffect(sound_, looped_, panoram_) : -1;
    if (!looped_) return;
    eng::Scheduler& scheduler = eng::Director::getInstance().getScheduler();
    const std::string key = stopKey();
    if (scheduler.isScheduled(key, this)) return;
    eng::IntrusivePtr<EventPlaySound> self(this);
    scheduler.scheduleOnce([self](float) { self->stop(); }, this, duration_, key);
}

void EventPlaySound::stop() {
    if (id_ == -1) return;
    if (StopEffect) StopEffect(id_);
    // Forgetting the id makes a repeated stop do nothing. Otherwise it could take away a use of a
    // shared loop that belongs to another event.
    id_ = -1;
}

void EventPlaySound::setParam(const std::string& name, const std::string& value) {
    if (name == "sound") {
        sound_ = value;
    } else if (name == "looped") {
        looped_ = strToBool(value);
    } else if (name == "predelay") {
        predelay_ = strToFloat(value);
    } else if (name == "duration") {
        duration_ = strToFloat(value);
    } else if (name == "panoram") {
        panoram_ = strToFloat(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventPlaySound::getParam(const std::string& name) {
    if (name == "sound") return sound_;
    if (name == "looped") return toStr(looped_);
    if (name == "predelay") return toStr(predelay_);
    if (name == "duration") return toStr(duration_);
    if (name == "panoram") return toStr(panoram_);
    return {};
}
