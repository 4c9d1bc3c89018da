// Member additions and the compact writer of host messages.
#include "base/RQJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

constexpr size_t kStackCapacity = 1024;

// StringRef keeps only the pointer and length, so the returned value stays valid only as long as
// the caller's text does.
rapidjson::Value nameOf(const char* name)
{
    return rapidjson::Value(rapidjson::StringRef(name));
}

} // namespace

RQJson::RQJson()
    : rapidjson::Document(rapidjson::kObjectType, nullptr, kStackCapacity)
{
}

// RapidJSON does not look for an existing member of that name, so adding one name twice writes it
// twice.
RQJson& RQJson::AddMember(const char* name, int value)
{
    rapidjson::Document::AddMember(nameOf(name), rapidjson::Value(value), GetAllocator());
    return *this;
}

RQJson& RQJson::AddMember(const char* name, bool value)
{
    rapidjson::Document::AddMember(nameOf(name), rapidjson::Value(value), GetAllocator());
    return *this;
}

RQJson& RQJson::AddMember(const char* name, const char* value)
{
    // StringRef must not be given a null pointer; the literal put in its place lives as long as
    // the program.
    rapidjson::Document::AddMember(nameOf(name), rapidjson::Value(rapidjson::StringRef(value ? value : "")), GetAllocator());
    return *this;
}

const rapidjson::Value* RQJson::memberOf(const rapidjson::Value& object, const char* name)
{
    // The order of the tests matters: HasMember may only be asked of an object, and operator[]
    // asserts when the name is missing.
    if (!object.IsObject() || !object.HasMember(name)) return nullptr;
    return &object[name];
}

std::string RQJson::write(const rapidjson::Value& document)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
