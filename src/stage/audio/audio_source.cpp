/*
 * Runs playback as a clock kept in `time_`, with `playing_` and `paused_` as its state. The
 * control methods change only that state, and Advance moves the clock on until the clip ends or
 * wraps. Awake has to fetch the clip before OnEnable can start it, because Play does nothing
 * without one.
 */
#include "stage/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "stage/audio/audio.h"
#include "stage/world/stage.h"

namespace stage {

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clipName_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("minDistance", &AudioSource::minDistance_)
        .Field("maxDistance", &AudioSource::maxDistance_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}
const bool registeredSource = RegisterComponent<AudioSource>("AudioSource");
const bool registeredListener = RegisterComponent<AudioListener>("AudioListener");

AudioSource::~AudioSource() {
    if (Audio* audio = Module(); audio && registered_)
        audio->Unregister(*this);
}

Audio* AudioSource::Module() const {
    return registered_ ? GetStage().TryGet<Audio>() : nullptr;
}

void AudioSource::Awake() {
    // Passing the fields through their own setters clamps what a scene gave: a volume of 3 becomes
    // 1, a pitch of 0 becomes 0.01.
    SetVolume(volume_);
    SetPitch(pitch_);
    Audio& audio = GetStage().Get<Audio>();
    audio.Register(*this);
    if (!clipName_.empty())
        clip_ = audio.Clip(clipName_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (Audio* audio = Module())
        audio->Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_)
        return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    restart_ = true;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_)
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0;
    // Without a clip the length is 0, so the position can only be 0; NaN and infinity give 0 too.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0;
    restart_ = playing_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::max(pitch, 0.01f) : 1;
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || paused_ || !clip_)
        return;
    time_ += seconds * pitch_;
    const float length = clip_->Length();
    if (time_ < length)
        return;
    // Keeping the remainder carries the overshoot into the next round: a 2 s clip at 1.9 s, moved
    // 0.2 s at pitch 2, reaches 2.3 and goes on at 0.3. An empty clip ends instead, as a remainder
    // by 0 is NaN.
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

}  // namespace stage
