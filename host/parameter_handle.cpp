#include "host/parameter_handle.h"

#include <cstring>

#include "base/memory.h"
#include "host/memory_probe.h"
#include "host/plugin_handle.h"

namespace {

constexpr size_t blockBytes = sizeof(SkyParameters);

// The module's own handle: a master record the allocator knows as a whole one, with the tag,
// over a block that holds a whole parameter block. The sizes are asked first, so the tag of a
// host's shorter master pointer is never read.
bool ownHandle(Handle handle) {
    if (handleBlockSize(handle) < sizeof(PluginHandle)) return false;
    if (!readableMemory(handle, sizeof(PluginHandle))) return false;
    const auto* master = reinterpret_cast<const PluginHandle*>(handle);
    return master->tag == pluginHandleTag && handleBlockSize(master->data) >= blockBytes;
}

// The size of a handle of the host's own, when the host offers to tell it; -1 when not.
int64_t hostHandleSize(const FilterRecord& record, Handle handle) {
    const HandleProcs* procs = record.handleProcs;
    if (!procs || !readableMemory(procs, sizeof(HandleProcs))) return -1;
    if (procs->numHandleProcs < handleProcsWithSize || !procs->getSizeProc) return -1;
    return procs->getSizeProc(handle);
}

// A copy of the host's block when it is safe to read and holds a stored block.
bool readHostBlock(const FilterRecord& record, Handle handle, SkyParameters& block) {
    if (hostHandleSize(record, handle) < int64_t(blockBytes)) return false;
    if (!readableMemory(handle, sizeof(char*)) || !readableMemory(*handle, blockBytes)) return false;
    std::memcpy(&block, *handle, blockBytes);
    return isStoredBlock(block);
}

}  // namespace

SkyParameters& parameterBlock(const FilterRecord& record) {
    return *reinterpret_cast<SkyParameters*>(*record.parameters);
}

bool adoptParameters(FilterRecord& record) {
    Handle handle = record.parameters;
    if (handle && ownHandle(handle)) {
        SkyParameters& block = parameterBlock(record);
        if (!isStoredBlock(block)) block = defaultParameters();
        return true;
    }

    SkyParameters block;
    if (!handle || !readHostBlock(record, handle, block)) block = defaultParameters();
    Handle own = newHandle(blockBytes);
    if (!own) return false;
    std::memcpy(*own, &block, blockBytes);
    record.parameters = own;
    return true;
}
