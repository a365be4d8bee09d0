/*
 * Reads and writes the records of a binary dependency file, field by field, through the shared
 * FilePathMgr. Each record has a load and a save method that must name the same fields in the same
 * order, since nothing in these methods marks where a field begins. The static loaders build an
 * empty record, fill it from the stream's current position and return it by value. Counts are only
 * carried as numbers here; the caller reads as many following records as it needs.
 */
#include "resources/files/DependBinaryFile.h"

#include "platform/hook/Hook.h"
#include "resources/files/FilePathMgr.h"

namespace vor {

namespace {
Utils::FilePathMgr& F() {
    return Utils::FilePathMgr::Instance();
}
} // namespace

// The version comes first and is stored without being judged; the two integers after it are read
// whatever it says.
void DependBinaryFile::FileHeader::LoadFromStream(IO::Stream* stream) {
    VOR_HOOK(&FileHeader::LoadFromStream, this, stream);
    version = F().ReadString(stream);
    abFileCount = F().ReadInt(stream);
    Flag = F().ReadInt(stream);
}

void DependBinaryFile::FileHeader::SaveToStream(IO::Stream* stream) const {
    VOR_HOOK(&FileHeader::SaveToStream, this, stream);
    F().WriteString(stream, version);
    F().WriteInt(stream, abFileCount);
    F().WriteInt(stream, Flag);
}

// The two flags sit between integers, so moving one in only the load or the save would misread
// every field after it.
void DependBinaryFile::ABFileHeader::LoadFromStream(IO::Stream* stream) {
    VOR_HOOK(&ABFileHeader::LoadFromStream, this, stream);
    subFileCount = F().ReadInt(stream);
    dependFileCount = F().ReadInt(stream);
    isScene = F().ReadBool(stream);
    isMainAsset = F().ReadBool(stream);
    compressType = F().ReadInt(stream);
    abFileName = F().ReadString(stream);
}

void DependBinaryFile::ABFileHeader::SaveToStream(IO::Stream* stream) const {
    VOR_HOOK(&ABFileHeader::SaveToStream, this, stream);
    F().WriteInt(stream, subFileCount);
    F().WriteInt(stream, dependFileCount);
    F().WriteBool(stream, isScene);
    F().WriteBool(stream, isMainAsset);
    F().WriteInt(stream, compressType);
    F().WriteString(stream, abFileName);
}

// Both fields are strings, so swapping them on one side would still read without complaint but
// exchange their values.
void DependBinaryFile::SubFileInfo::LoadFromStream(IO::Stream* stream) {
    VOR_HOOK(&SubFileInfo::LoadFromStream, this, stream);
    fileName = F().ReadString(stream);
    shaderName = F().ReadString(stream);
}

void DependBinaryFile::SubFileInfo::SaveToStream(IO::Stream* stream) const {
    VOR_HOOK(&SubFileInfo::SaveToStream, this, stream);
    F().WriteString(stream, fileName);
    F().WriteString(stream, shaderName);
}

void DependBinaryFile::DependInfo::LoadFromStream(IO::Stream* stream) {
    VOR_HOOK(&DependInfo::LoadFromStream, this, stream);
    abFileName = F().ReadString(stream);
    refCount = F().ReadInt(stream);
}

void DependBinaryFile::DependInfo::SaveToStream(IO::Stream* stream) const {
    VOR_HOOK(&DependInfo::SaveToStream, this, stream);
    F().WriteString(stream, abFileName);
    F().WriteInt(stream, refCount);
}

// Does not test the version; a caller passes the result to CheckFileHeader before relying on the
// rest.
DependBinaryFile::FileHeader DependBinaryFile::LoadFileHeader(IO::Stream* stream) {
    VOR_HOOK(&DependBinaryFile::LoadFileHeader, stream);
    FileHeader header;
    header.LoadFromStream(stream);
    return header;
}

DependBinaryFile::ABFileHeader DependBinaryFile::LoadABFileHeader(IO::Stream* stream) {
    VOR_HOOK(&DependBinaryFile::LoadABFileHeader, stream);
    ABFileHeader header;
    header.LoadFromStream(stream);
    return header;
}

DependBinaryFile::SubFileInfo DependBinaryFile::LoadSubInfo(IO::Stream* stream) {
    VOR_HOOK(&DependBinaryFile::LoadSubInfo, stream);
    SubFileInfo info;
    info.LoadFromStream(stream);
    return info;
}

DependBinaryFile::DependInfo DependBinaryFile::LoadDependInfo(IO::Stream* stream) {
    VOR_HOOK(&DependBinaryFile::LoadDependInfo, stream);
    DependInfo info;
    info.LoadFromStream(stream);
    return info;
}

// Exact equality: an older and a newer version are refused alike, so a changed field layout needs
// a new _CurrVersion to keep old files out.
bool DependBinaryFile::CheckFileHeader(const FileHeader& header) {
    VOR_HOOK(&DependBinaryFile::CheckFileHeader, header);
    return header.version == _CurrVersion;
}

} // namespace vor
