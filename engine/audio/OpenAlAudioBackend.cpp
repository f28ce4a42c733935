/*
 * Plays clips through OpenAL, on an output device or on a loopback device whose mix is pulled into
 * a WAV file. Both factories end in the private constructor, which takes over an open device and
 * its context. Voice ids lead to AL sources and clips to AL buffers that several voices can share;
 * Play joins the two. AL calls act on whichever context is current, so the methods that make them
 * call Bind first. A voice that got no source keeps its id, and calls on it do nothing.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/GameTimeRecording.h"
#include "engine/audio/WavRecorder.h"

namespace zen {

namespace {
ALCdevice* Dev(void* p) {
  return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
  return static_cast<ALCcontext*>(p);
}

// The channel count has to agree with ALC_STEREO_SOFT in OpenRecording: the mix block is sized
// from the recorder's channels, so 4096 frames get 8192 floats, and the device writes two per
// frame.
constexpr int kRecordingRate = 44100;
constexpr int kRecordingChannels = 2;

// A playback context on the device, made current. Null, with the device closed and `error`
// set, when the device gives none.
ALCcontext* StartContext(ALCdevice* device, const ALCint* attributes, std::string* error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    // A device cannot be closed while it still has a context, so the context goes first.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = "the audio device gave no playback context";
    return nullptr;
  }
  return context;
}
}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName,
                                                             std::string* error) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    if (error) *error = "no audio output device could be opened";
    return nullptr;
  }
  ALCcontext* context = StartContext(device, nullptr, error);
  if (!context) return nullptr;
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenRecording(const std::string& wavPath,
                                                                      std::string* error) {
  // The loopback entry points are an extension: looked up, so a build against an OpenAL
  // without them still links, and records nothing.
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE || !openLoopback ||
      !formatSupported || !render) {
    if (error) *error = "this OpenAL cannot mix on request, so nothing can be recorded";
    return nullptr;
  }
  ALCdevice* device = openLoopback(nullptr);
  if (!device ||
      formatSupported(device, kRecordingRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    // Two failures meet here, and there is a device to close only when it opened but refused the
    // format.
    if (device) alcCloseDevice(device);
    if (error) *error = "no recording device could be opened";
    return nullptr;
  }
  // Creating the recorder empties any file at that path, so it waits until the device is known to
  // mix this format.
  auto recorder = WavRecorder::Create(wavPath, kRecordingRate, kRecordingChannels, error);
  if (!recorder) {
    alcCloseDevice(device);
    return nullptr;
  }
  // Pairs of key and value, ended by 0. They have to describe the format checked above and given
  // to the recorder.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kRecordingRate,
                               0};
  ALCcontext* context = StartContext(device, attributes, error);
  // StartContext has closed the device already; the recorder closes its file as it goes out of
  // scope.
  if (!context) return nullptr;
  std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(device, context));
  // The callback keeps the bare device pointer, so the recording must not outlive the device.
  backend->recording_ = std::make_unique<GameTimeRecording>(
      [device, render](float* out, size_t frames) {
        render(device, out, static_cast<ALCsizei>(frames));
      },
      std::move(recorder));
  return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context)
    : device_(device), context_(context) {
  if (const ALCchar* name = alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER)) deviceName_ = name;
  // The extension queries and listener settings below need this context to be current.
  Bind();
  // OpenAL Soft matches extension names in any case; the browser's OpenAL only as registered.
  floatFormat_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE ||
                 alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
  // Without a distance model, loudness depends on the gains alone.
  alDistanceModel(AL_NONE);
  // The global volume may have been set before this backend existed; later changes arrive through
  // SetMasterVolume.
  alListenerf(AL_GAIN, AudioListener::Volume());
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  recording_.reset();  // it mixes from the device closed below
  Bind();
  // Sources go before buffers, because a buffer attached to a source cannot be deleted.
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  buffers_.clear();
  // The context is released before it is destroyed. Another backend makes its own current again at
  // its next Bind.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
}

void OpenAlAudioBackend::Advance(double seconds) {
  if (recording_) recording_->Advance(seconds);
}

void OpenAlAudioBackend::Bind() {
  // Another backend (a second engine in a test) may have made its own context current.
  if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

// The pointer leads into voices_ and holds until that voice is erased; adding other voices does
// not move it.
OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(int voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

int OpenAlAudioBackend::CreateVoice() {
  Bind();
  // Reading the error also clears it, so an older failure is not taken for one of alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) source = 0;  // out of sources: this voice stays silent
  if (source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  // Ids count up from 1 and are not given out again after DestroyVoice, so a stale id finds
  // nothing rather than another voice.
  int id = nextVoice_++;
  voices_[id].source = source;
  return id;
}

void OpenAlAudioBackend::DestroyVoice(int voice) {
  Voice* v = Find(voice);
  if (!v) return;
  Bind();
  if (v->source) {
    alSourceStop(v->source);
    alDeleteSources(1, &v->source);
  }
  // This lets go of the clip, but its buffer stays cached until DropDeadBuffers finds the clip
  // gone.
  voices_.erase(voice);
}

void OpenAlAudioBackend::DropDeadBuffers() {
  // A clip that nobody holds is attached to no voice either (voices hold their clip).
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  // The key is an address, and a new clip can be allocated where a dead one was. Comparing the
  // locked pointer tells them apart: the dead clip's entry locks to null and is not reused.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
  // Has to run before the insert below, which would otherwise overwrite a dead entry at the same
  // address and lose its AL buffer.
  DropDeadBuffers();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  if (clip->IsFloat() && floatFormat_) {
    auto s = clip->FloatSamples();
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, s.data(), static_cast<ALsizei>(s.size_bytes()),
                 clip->SampleRate());
  } else {
    // alBufferData copies the samples, so the vector may end with this block.
    std::vector<int16_t> pcm = clip->ToPcm16();
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
  }
  // One check covers both uploads. A failed buffer is not cached, so the next Play of the clip
  // tries again.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

void OpenAlAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                              float pitch, bool loop) {
  Voice* v = Find(voice);
  if (!v || !v->source || !clip || clip->SampleCount() == 0) return;
  Bind();
  alSourceStop(v->source);  // a buffer can only be swapped on a stopped source
  unsigned buffer = BufferFor(clip);
  if (!buffer) return;
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
  // The old clip is held until here on purpose: BufferFor may delete the buffers of expired clips,
  // and the old buffer was still attached to this source.
  v->clip = clip;
  // The source keeps the settings of its last play, so all three are written before it starts.
  alSourcef(v->source, AL_GAIN, volume);
  alSourcef(v->source, AL_PITCH, pitch);
  alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourceRewind(v->source);
  alSourcePlay(v->source);
}

void OpenAlAudioBackend::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v || !v->source) return;
  Bind();
  // The clip and its buffer stay attached, so the voice keeps the clip alive until another Play or
  // DestroyVoice.
  alSourceStop(v->source);
}

void OpenAlAudioBackend::SetVolume(int voice, float volume) {
  Voice* v = Find(voice);
  if (!v || !v->source) return;
  Bind();
  alSourcef(v->source, AL_GAIN, volume);
}

void OpenAlAudioBackend::SetPitch(int voice, float pitch) {
  Voice* v = Find(voice);
  if (!v || !v->source) return;
  Bind();
  alSourcef(v->source, AL_PITCH, pitch);
}

void OpenAlAudioBackend::SetLoop(int voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || !v->source) return;
  Bind();
  alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
  Bind();
  // Listener gain multiplies each source's own gain: a voice at 0.5 under a master of 0.5 is heard
  // at 0.25.
  alListenerf(AL_GAIN, volume);
}

bool OpenAlAudioBackend::VoiceIsPlaying(int voice) {
  Voice* v = Find(voice);
  if (!v || !v->source) return false;
  Bind();
  // Preset so that a failed query reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace zen
