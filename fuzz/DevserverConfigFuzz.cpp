// The devserver's configuration file: a mistake is a ConfigError naming the key, never another
// failure.
#include "support/FuzzInput.h"
#include "tools/devserver/Config.h"
#include "tools/devserver/JsonReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = fuzz::Scratch() / "devserver.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    try {
        devserver::LoadConfigFile(file);
    } catch (const devserver::ConfigError&) {
    }
    return 0;
}
