// How widgets and the dialog hand their own services to the client: a member reference of four
// words (function, this-adjustment, virtual-base-pointer offset, virtual-base-table index)
// that the client keeps with the object it was given and calls later. Our producers always
// pass 0 in the last three words; the call still honours them, so a stored reference means
// the same wherever it came from.
#pragma once

#include <cstdint>
#include <cstring>

struct MemberReference {
    void (*function)();  // takes the adjusted object first, then the service's arguments
    int32_t thisAdjustment;
    int32_t vbptrOffset;
    int32_t vbtableIndex;
};

// The object the function is called on: the stored one, moved through its virtual base when
// the fourth word asks for it, then by the this-adjustment.
inline void* memberTarget(void* object, const MemberReference& ref) {
    auto* at = static_cast<char*>(object);
    if (ref.vbtableIndex != 0) {
        at += ref.vbptrOffset;
        const char* table;
        std::memcpy(&table, at, sizeof table);
        int32_t displacement;
        std::memcpy(&displacement, table + ref.vbtableIndex, sizeof displacement);
        at += displacement;
    }
    return at + ref.thisAdjustment;
}

// A reference to a plain function that takes its object first.
template <typename... Args>
MemberReference memberReference(void (*function)(void* object, Args...)) {
    return MemberReference{reinterpret_cast<void (*)()>(function), 0, 0, 0};
}

template <typename... Args>
void callMember(void* object, const MemberReference& ref, Args... args) {
    if (!object || !ref.function) return;
    reinterpret_cast<void (*)(void*, Args...)>(ref.function)(memberTarget(object, ref), args...);
}
