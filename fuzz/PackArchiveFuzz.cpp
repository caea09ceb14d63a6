// A pack archive as the resource loader meets it: opened from its file, then every member
// loaded (which decodes it by its kind, and follows its references inside the archive).
#include "engine/asset/AssetArchive.h"
#include "engine/asset/ZipReader.h"
#include "engine/core/Application.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Application::SetFolders(fuzz::Scratch(), fuzz::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = fuzz::Scratch() / "pack.zip";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::AssetArchive::Ptr archive = engine::AssetArchive::LoadFromFile(file);
    if (!archive) return 0;
    std::vector<std::string> names;
    {
        engine::ZipReader zip = engine::ZipReader::Open(file);
        for (uint64_t i = 0; i < zip.EntryCount(); ++i) {
            if (auto name = zip.NameAt(i)) names.emplace_back(*name);
        }
    }
    for (const std::string& name : names) {
        archive->Contains(name);
        archive->LoadAsset(name);
    }
    archive->ScenePath("Battle");
    archive->Unload();
    return 0;
}
