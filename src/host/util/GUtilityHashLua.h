#pragma once

#include "host/util/GUtility.h"
#include "lua/ClassBuilder.h"

namespace host {

// Adds GUtility's hash, checksum and packaged-folder members to the script class that the
// GUtility registration builds: Md5Sum, HashString, CrcHash, ComputeFileChecksum,
// LoadTextFromStreamingAssets, LoadBytesFromStreamingAssets.
void AddGUtilityHashMembers(lua::ClassBuilder<GUtility>& gutility);

}  // namespace host
