#pragma once

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "sim/install/installation.h"

namespace zorsc::common {

namespace fs = std::filesystem;
using sim::NumberBytes;
using sim::Place;
using sim::PutFile;
using sim::PutProductText;
using sim::StandIn;
using sim::WideBytes;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Installed : public testing::Test, public sim::Installation {
protected:
    static std::wstring User(const wchar_t* name) {
        return sim::ProductText(HKEY_CURRENT_USER, name).value_or(L"none");
    }

    const wchar_t* DriverName() const { return queue.driver.name.c_str(); }
    fs::path Modules() const { return DriverData(queue.driver.name) / "LanguageModules"; }
    void UseDriverFolderLayout() { database.items[336] = NumberBytes({1}); }

    wchar_t out[MAX_PATH] = L"untouched";
};

// A field of a record, by its offset.
template <typename Field>
Field FieldAt(const void* record, size_t offset) {
    Field field;
    std::memcpy(&field, static_cast<const BYTE*>(record) + offset, sizeof field);
    return field;
}

}  // namespace zorsc::common
