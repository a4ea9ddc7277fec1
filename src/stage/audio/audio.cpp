/*
 * Keeps the sound library in step with the stage's audio sources. BeginFrame moves the sources on
 * by game time, with or without a device; Present then works out the mix scale and, if a device is
 * open, updates the listener and one library voice per source. A source's own time and flags are
 * the authority, so a voice can be dropped and later rebuilt from them, as happens when a device
 * is closed and another opened. Library calls act on the current context, so the entry points call
 * Use before they touch voices or buffers.
 */
#include "stage/audio/audio.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "stage/audio/audio_source.h"
#include "stage/render/camera.h"
#include "stage/world/content.h"
#include "stage/world/object.h"
#include "stage/world/transform.h"

namespace stage {

// Owns the library's device, context and buffers. It cannot be copied, because a second owner
// would free the same handles again. Either handle may be null when opening fails halfway, and the
// destructor allows for that.
struct Audio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    // Holding the clip as key keeps it alive, so its address cannot be reused by another clip
    // while the buffer exists.
    std::map<std::shared_ptr<const AudioClip>, ALuint> buffers;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [clip, buffer] : buffers)
                alDeleteBuffers(1, &buffer);
            // The context is made non-current first, since a current context must not be
            // destroyed, and it must be gone before its device can close.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
    /// Contexts are current process-wide: each stage makes its own current before use.
    void Use() const { alcMakeContextCurrent(context); }

    // Uploads a clip's samples on first use and returns the same buffer afterwards. A clip
    // replaced through AddClip is a new pointer, so it gets a buffer of its own.
    ALuint Buffer(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip);
        if (it != buffers.end())
            return it->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto samples = clip->Samples();
        alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->SampleRate());
        buffers.emplace(clip, buffer);
        return buffer;
    }
};

namespace {

/// The device's frame is right-handed: the stage's z points the other way.
void ToDevice(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

Audio::Audio(Stage& stage) : stage_(stage) {}

Audio::~Audio() {
    // Voices are released while the device and the source list both still exist. The list holds
    // plain pointers and owns none of the sources.
    CloseDevice();
    for (AudioSource* source : sources_)
        source->registered_ = false;
}

// Takes over a fully built device. Callers come here only after success, so a failed attempt to
// open leaves the previous device in use.
bool Audio::Open(std::unique_ptr<Device> device) {
    CloseDevice();
    device_ = std::move(device);
    device_->Use();
    // Gain falls off from the reference distance and stops falling at the maximum. At the
    // library's default rolloff, with a reference of 2 and a distance of 8, it is 2 / (2 + 6) =
    // 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Sources that were already playing, even silently, are marked to start on the new device at
    // their present time.
    for (AudioSource* source : sources_)
        source->restart_ = source->playing_;
    return true;
}

bool Audio::OpenDevice() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        stage_.Log().Warning("sound: no sound device; the game runs silent");
        return false;
    }
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context) {
        stage_.Log().Warning("sound: the sound device refused a context; the game runs silent");
        return false;
    }
    return Open(std::move(device));
}

bool Audio::OpenLoopback(int sampleRate) {
    auto device = std::make_unique<Device>();
    device->loopback = true;
    device->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device->device ||
        !alcIsRenderFormatSupportedSOFT(device->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        stage_.Log().Warning("sound: no loopback output at this rate");
        return false;
    }
    // Name and value pairs ended by 0. The stereo float format must match the buffer that
    // RenderLoopback hands over.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context) {
        stage_.Log().Warning("sound: the loopback output refused a context");
        return false;
    }
    return Open(std::move(device));
}

void Audio::CloseDevice() {
    if (!device_)
        return;
    device_->Use();
    // Voices go before the device, because a buffer still attached to a voice cannot be deleted.
    for (AudioSource* source : sources_)
        Release(*source);
    device_.reset();
}

bool Audio::HasDevice() const {
    return device_ != nullptr;
}

std::vector<float> Audio::RenderLoopback(int frames) {
    if (!device_ || !device_->loopback || frames <= 0)
        return {};
    // Two floats per frame: 480 frames need 960.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    device_->Use();
    alcRenderSamplesSOFT(device_->device, samples.data(), frames);
    return samples;
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    // The name is checked before it becomes part of a path. If this or the load throws, nothing is
    // stored, so a later call tries again.
    if (!Content::IsValidName(name))
        throw AudioError("'" + std::string(name) + "' is not a sound name");
    auto clip = std::make_shared<const AudioClip>(
        AudioClip::Load(stage_.GetContent().Root() / "sounds" / (std::string(name) + ".wav")));
    clips_.emplace(std::string(name), clip);
    return clip;
}

void Audio::AddClip(std::string name, AudioClip clip) {
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void Audio::SetPausedAll(bool paused) {
    pausedAll_ = paused;
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::Register(AudioSource& source) {
    sources_.push_back(&source);
    source.registered_ = true;
}

void Audio::Unregister(AudioSource& source) {
    if (device_) {
        device_->Use();
        Release(source);
    }
    std::erase(sources_, &source);
    source.registered_ = false;
}

// Deletes the voice, if there is one, and notes whether the source should start afresh on its next
// voice. With a voice to delete, the caller must have made the context current.
void Audio::Release(AudioSource& source) {
    if (source.voice_ != 0) {
        ALuint voice = source.voice_;
        alSourceStop(voice);
        alDeleteSources(1, &voice);
        source.voice_ = 0;
    }
    source.restart_ = source.playing_;
}

void Audio::BeginFrame() {
    if (Held())
        return;
    const float seconds = stage_.GetClock().DeltaTime();
    // A source may stop others from a handler in the future; iterate over a copy.
    const std::vector<AudioSource*> sources = sources_;
    for (AudioSource* source : sources)
        source->Advance(seconds);
}

void Audio::Present() {
    float total = 0;
    for (const AudioSource* source : sources_)
        if (source->IsPlaying())
            total += source->volume_ * masterVolume_;
    // Volumes of 1 and 0.5 at master volume 1 total 1.5, so both are scaled by 2/3, to about 0.67
    // and 0.33. This is worked out before the device check, so MixScale is also up to date when
    // silent.
    mixScale_ = total > 1 ? 1 / total : 1;
    if (!device_)
        return;
    device_->Use();
    UpdateListener();
    for (AudioSource* source : sources_)
        UpdateVoice(*source);
}

void Audio::UpdateListener() {
    const Object* ears = nullptr;
    if (const AudioListener* listener = stage_.FindObjectOfType<AudioListener>())
        ears = &listener->Owner();
    else if (const Object* tagged = stage_.FindWithTag("MainCamera"))
        ears = tagged;
    else if (const Camera* camera = stage_.FindObjectOfType<Camera>())
        ears = &camera->Owner();
    ALfloat position[3] = {0, 0, 0};
    // Forward, then up, in the device's frame: with no ears found, the listener sits at the origin
    // facing the stage's positive z.
    ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    if (ears) {
        const Transform& t = ears->GetTransform();
        ToDevice(t.Position(), position);
        ToDevice(t.Forward(), orientation);
        ToDevice(t.Up(), orientation + 3);
    }
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1);
}

// Brings one voice in line with its source: a stopped source gives its voice up, a paused or held
// one keeps it paused, and an audible one gets a voice if it lacks one.
void Audio::UpdateVoice(AudioSource& source) {
    const bool audible = source.playing_ && !source.paused_ && !Held() && source.clip_;
    if (!source.playing_ || !source.clip_) {
        Release(source);
        // Release copies playing_ into restart_, which would be true for a playing source without
        // a clip, so it is cleared here.
        source.restart_ = false;
        return;
    }
    if (!audible) {
        if (source.voice_ != 0)
            alSourcePause(source.voice_);
        return;
    }
    if (source.voice_ == 0) {
        ALuint voice = 0;
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR || voice == 0)
            return;  // out of voices: it plays silently on the clock
        source.voice_ = voice;
        // A new voice has no buffer yet, so it must take the restart path below. A source that
        // found no voice earlier tries again each frame and joins at its current time.
        source.restart_ = true;
    }
    const ALuint voice = source.voice_;
    alSourcef(voice, AL_GAIN, source.volume_ * masterVolume_ * mixScale_);
    alSourcef(voice, AL_PITCH, source.pitch_);
    alSourcei(voice, AL_LOOPING, source.loop_ ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0, 0, 0};
    if (source.IsSpatial()) {
        ToDevice(source.GetTransform().Position(), position);
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(voice, AL_REFERENCE_DISTANCE, source.minDistance_);
        alSourcef(voice, AL_MAX_DISTANCE, source.maxDistance_);
    } else {
        // Relative to the listener at position zero, the sound stays at the ears wherever the
        // listener goes.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    alSourcefv(voice, AL_POSITION, position);
    if (source.restart_) {
        source.restart_ = false;
        // The library refuses a new buffer on a playing or paused voice, so the stop comes first;
        // the offset is set before playing so that the sound begins at the source's time.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(device_->Buffer(source.clip_)));
        alSourcef(voice, AL_SEC_OFFSET, source.time_);
        alSourcePlay(voice);
        return;
    }
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Only a paused voice is resumed. One that has run out is left alone, since playing it would
    // start the clip again.
    if (state == AL_PAUSED)
        alSourcePlay(voice);
}

}  // namespace stage
