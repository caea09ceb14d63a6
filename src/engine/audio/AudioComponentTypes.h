#pragma once

namespace engine {

// Makes "AudioSource" known to templates and scene documents, and copyable by Instantiate. Call
// once before documents that carry it are instantiated.
class AudioComponentTypes {
  public:
    static void Register();
};

}  // namespace engine
