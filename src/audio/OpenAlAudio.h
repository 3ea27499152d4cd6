#pragma once
// The desktop's one call for sound: makes an OpenAL backend the engine's audio output. It is
// handed every clip the content declared (and makes their samples), and whatever already
// plays starts again on it. Without a sound device the game runs on, silent, after one line
// saying so.
#include <memory>
#include <string>

namespace tb {

class Engine;
class OpenAlBackend;

// True when a device opened. `deviceName` empty means the system's default device.
bool installOpenAlAudio(Engine& engine, const std::string& deviceName = {});
// The same with a backend made elsewhere (a loopback device in tests); returns it.
OpenAlBackend& installOpenAlAudio(Engine& engine, std::unique_ptr<OpenAlBackend> backend);

}  // namespace tb
