#pragma once
/// A sound played from an object: its clip, how loud, how fast, looping or not, heard
/// flat (2D) or from the object's place (3D), which it follows while it plays.
///
/// Playback runs on the game clock whether or not there is a sound device: a clip of 2 s
/// at pitch 1 "plays" for 2 game seconds on a muted or headless stage too, because sound
/// lengths drive game timing. Paused sources and a paused `Audio` do not move on.
///
/// Scene fields: "clip" (a sound name, "sounds/NAME.wav" in content), "volume" (0 to 1),
/// "pitch" (speed factor, above 0), "loop", "spatialBlend" (0 flat, 1 from the object;
/// values between are taken as the nearer of the two), "playOnAwake" (plays each time it
/// is enabled), "minDistance" and "maxDistance" (metres over which a 3D sound fades).
/// Bindable: Play, Stop, Pause, UnPause.

#include <memory>
#include <string>

#include "stage/audio/audio_clip.h"
#include "stage/world/component.h"
#include "stage/world/schema.h"

namespace stage {

class Audio;

class AudioSource : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// A new clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// Plays the clip from its start (again, when it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Playing and not paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Values of 0 or less are raised to a hundredth.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool IsSpatial() const { return spatialBlend_ > 0.5f; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;

    /// Moves playback on by `seconds` of game time; the module calls it once a frame.
    void Advance(float seconds);
    Audio* Module() const;

    std::string clipName_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    bool playOnAwake_ = true;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    bool registered_ = false;
    /// The device's voice while one plays it (0: none); owned by the module.
    unsigned voice_ = 0;
    /// Set when the device must be told of a start, stop, pause or seek.
    bool restart_ = false;
};

/// Where the stage's ears are: the first active one wins over the cameras (see `Audio`).
class AudioListener : public Component {
public:
    static void Describe(Schema<AudioListener>&) {}
};

}  // namespace stage
