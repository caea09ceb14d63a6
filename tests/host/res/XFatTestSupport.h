/*
 * Builds index entries in memory, so that a test names just the fields it cares about and leaves
 * the others at their defaults.
 */
#pragma once

#include <memory>
#include <string>

#include "host/res/XFat.h"

namespace res_test {

using host::XFat;

inline std::shared_ptr<XFat::Pack> MakePack(std::string name, XFat::Location location,
                                            host::NameList files = {}, uint32_t checksum = 1) {
    auto pack = std::make_shared<XFat::Pack>();
    pack->name = std::move(name);
    pack->location = location;
    pack->files = std::move(files);
    pack->checksum = checksum;
    return pack;
}

inline std::shared_ptr<XFat::File> MakeFile(std::string name, XFat::Location location,
                                            uint32_t checksum = 1) {
    auto file = std::make_shared<XFat::File>();
    file->name = std::move(name);
    file->location = location;
    file->checksum = checksum;
    return file;
}

// Takes no location, so a test that depends on one must set it on the returned object.
inline std::shared_ptr<XFat::Scene> MakeScene(std::string name, std::string bundle) {
    auto scene = std::make_shared<XFat::Scene>();
    scene->name = std::move(name);
    scene->bundle = std::move(bundle);
    return scene;
}

}  // namespace res_test
