#pragma once
/// The stage's sound: a device (the system's output, a loopback output for tests and
/// tools, or none), the clips, every audio source, and the listener.
///
/// With no device, or muted, the game runs silent and every source still plays for its
/// length on the game clock (see `AudioSource`). The mix is kept within full scale: when
/// the playing sources' gains add up to more than 1 they are scaled down together, and
/// the device's own output limiter is asked for too.
///
/// The device mixes on a thread of its own inside the sound library (the loopback output
/// does not: it mixes inside `RenderLoopback`). Positions go to the device in its
/// right-handed frame (z negated); the stage itself never sees that frame. The listener
/// is the first active `AudioListener`, else the object tagged "MainCamera", else the
/// first active camera.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/audio/audio_clip.h"
#include "stage/world/stage.h"

namespace stage {

class AudioSource;

class Audio final : public Module {
public:
    explicit Audio(Stage& stage);
    ~Audio() override;

    /// Opens the system's default output. False, with a warning logged, when there is
    /// none: the game then runs silent.
    bool OpenDevice();
    /// Opens an output that mixes only when asked (`RenderLoopback`): stereo, 32-bit float.
    bool OpenLoopback(int sampleRate = 48000);
    void CloseDevice();
    bool HasDevice() const;
    /// Mixes `frames` stereo frames on the loopback output, interleaved left, right.
    /// Empty when no loopback output is open.
    std::vector<float> RenderLoopback(int frames);

    /// The clip "sounds/NAME.wav" under the content root, read once per stage. Throws
    /// `AudioError` naming the file when it is missing or broken, or the name is not a
    /// content name.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);
    /// Adds or replaces a clip by name (tests, generated sounds).
    void AddClip(std::string name, AudioClip clip);

    /// Pauses every source (adverts) without changing their own state. An application
    /// pause of the stage (`Stage::SetPaused`) holds them the same way.
    void SetPausedAll(bool paused);
    bool PausedAll() const { return pausedAll_; }
    /// 0 to 1, over every source.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    /// The factor the playing sources' gains are scaled by this frame to stay within full scale.
    float MixScale() const { return mixScale_; }

    /// Moves every playing source on by the frame's game time.
    void BeginFrame() override;
    /// Tells the device what plays, where, how loud, and where the listener is.
    void Present() override;

private:
    friend class AudioSource;
    struct Device;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Release(AudioSource& source);
    void UpdateListener();
    void UpdateVoice(AudioSource& source);
    bool Open(std::unique_ptr<Device> device);
    bool Held() const { return pausedAll_ || stage_.IsPaused(); }

    Stage& stage_;
    std::unique_ptr<Device> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<AudioSource*> sources_;
    bool pausedAll_ = false;
    float masterVolume_ = 1;
    float mixScale_ = 1;
};

}  // namespace stage
