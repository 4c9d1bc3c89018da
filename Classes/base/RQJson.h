// RQJson: the game's builder of JSON messages for the host bridge. A RapidJSON document
// whose root is an empty object, with one-line member additions for the three kinds of
// value the messages carry, written compactly in the order the members were added.
#pragma once

#include <rapidjson/document.h>

#include <string>

class RQJson : public rapidjson::Document {
public:
    /// An empty object on a memory-pool allocator with a 1024-byte parse stack.
    RQJson();

    using rapidjson::Document::AddMember;
    /// Adds `name` (not copied: a literal or other text that outlives the message) as a
    /// JSON integer.
    RQJson& AddMember(const char* name, int value);
    /// Adds `name` as JSON true or false.
    RQJson& AddMember(const char* name, bool value);
    /// Adds `name` as a JSON string that refers to `value` without copying it, so the text
    /// must outlive the message. A null `value` is written as the empty string.
    RQJson& AddMember(const char* name, const char* value);

    /// The member `name` of `object`, or null when `object` is no object or has no such member.
    static const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* name);

    /// The compact wire form of `document` ("{\"msg_type\":\"feedback\"}").
    static std::string write(const rapidjson::Value& document);
    /// This message's wire form.
    std::string write() const { return write(*this); }
};
