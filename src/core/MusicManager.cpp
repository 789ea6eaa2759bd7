/*
 * Keeps named songs and sounds as handles on an AudioDevice and forwards play, volume, loop and
 * stop requests for them, logging each name not found and each file the device refuses. Every
 * look-up goes through FindOrLog, a linear search whose first match is the oldest entry of the
 * name, and edited volumes pass through PlayableVolume before they reach the device. activeSong is
 * the only state shared by LoadSong, SetActiveSong and PlayActiveSong; the sound calls never touch
 * it. The device is opened in the constructor and closed by CloseAudio, which the destructor also
 * calls.
 */
#include "core/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "platform/AllegroAudioDevice.h"

namespace {

constexpr int32_t kFrequency = 44100;
// PlayActiveSong sets this volume each time it starts a song, so it overrides any volume EditMusic
// set earlier.
constexpr float kSongVolume = 0.35f;

// A volume the device can play: NaN and negative volumes are silence.
float PlayableVolume(float volume) { return std::isnan(volume) || volume < 0.0f ? 0.0f : volume; }

}  // namespace

MusicManager::MusicManager() : MusicManager(std::make_unique<AllegroAudioDevice>()) {}

MusicManager::MusicManager(std::unique_ptr<AudioDevice> device) : device(std::move(device)) {
  // Without a device every call still answers; there is nothing more to do about it here.
  this->device->Open(kFrequency);
}

MusicManager::~MusicManager() { CloseAudio(); }

const MusicManager::Entry* MusicManager::FindOrLog(const std::vector<Entry>& list,
                                                   std::string_view name, const char* missing) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
  if (found != list.end()) return &*found;
  const std::string text(name);
  Log(missing, text.c_str());
  return nullptr;
}

void MusicManager::Edit(const Entry* entry, float volume, bool loop) {
  device->SetVolume(entry->handle, PlayableVolume(volume));
  // With loop false the device is not called at all, so an entry that already loops keeps looping.
  if (loop) device->EnableLoop(entry->handle);
}

void MusicManager::LoadSong(std::string_view name, const char* path) {
  // activeSong is replaced before the load is checked, so a failed load leaves it 0, and
  // PlayActiveSong then logs a null song rather than playing the previous one.
  activeSong = device->CreateStream(path);
  songs.push_back({std::string(name), activeSong});
  if (activeSong == 0) LogRefusal("LoadSong", "song", name, path);
}

void MusicManager::LogRefusal(const char* operation, const char* kind, std::string_view name,
                              const char* path) {
  const std::string text(name);
  Log("%s:  Failed, %s %s could not be loaded from %s: %s -Code: %i-\n", operation, kind,
      text.c_str(), path != nullptr ? path : "(none)", device->LastReason().c_str(),
      device->LastError());
}

void MusicManager::SetActiveSong(std::string_view name) {
  const Entry* song = FindOrLog(songs, name, "Failed to load %s from the Sound List\n");
  if (song != nullptr) activeSong = song->handle;
}

void MusicManager::PlayActiveSong() {
  if (activeSong == 0) {
    Log("Something tried to play a null song.  Aborting\n");
    return;
  }
  device->SetVolume(activeSong, kSongVolume);
  if (!device->PlayFromStart(activeSong)) {
    Log("Bass reported an error during PlayMusic:  -Code: %i-\n", device->LastError());
  }
}

void MusicManager::EditMusic(std::string_view name, float volume, bool loop) {
  const Entry* song = FindOrLog(songs, name, "EditMusic:  Failed, music %s was null\n");
  if (song == nullptr) return;
  Edit(song, volume, loop);
}

void MusicManager::LoadSound(std::string_view name, const char* path) {
  const AudioHandle handle = device->CreateStream(path);
  // The entry is appended whatever the handle, so a later call finds the name and passes its 0
  // handle to the device.
  sounds.push_back({std::string(name), handle});
  const std::string text(name);
  if (handle != 0) {
    Log("Sound %s Loaded from %s\n", text.c_str(), path);
  } else {
    LogRefusal("LoadSound", "sound", name, path);
  }
}

void MusicManager::PlaySound(std::string_view name) {
  const Entry* sound = FindOrLog(sounds, name, "PlaySound:  Failed, sound %s was null\n");
  if (sound == nullptr) return;
  if (!device->PlayFromStart(sound->handle)) {
    Log("Bass reported an error during PlaySound:  -Code: %i-\n", device->LastError());
  }
}

void MusicManager::EditSound(std::string_view name, float volume, bool loop) {
  const Entry* sound = FindOrLog(sounds, name, "EditSound:  Failed, sound %s was null\n");
  if (sound == nullptr) return;
  Edit(sound, volume, loop);
}

void MusicManager::StopSound(std::string_view name) {
  const Entry* sound = FindOrLog(sounds, name, "StopSound:  Failed, sound %s was null\n");
  if (sound == nullptr) return;
  device->Stop(sound->handle);
}

void MusicManager::CloseAudio() { device->Close(); }
