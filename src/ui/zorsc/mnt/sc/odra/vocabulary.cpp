#include "sc/odra/vocabulary.h"

#include <algorithm>

namespace zorsc::sc {
namespace {

constexpr OdraWord OdraServiceTypeTable[] = {
    {SC_SERVICE_PRINT, L"print"},
    {SC_SERVICE_MEDIA, L"media"},
    {SC_SERVICE_MAINTENANCE, L"maintenance"},
    {SC_SERVICE_DEVICE, L"device"},
};

// Each element is followed by the words that its values can take. They have ids too, which clients may use as names.
// clang-format off
constexpr OdraWord OdraElementTable[] = {
    {0, L"ON"}, {1, L"OFF"}, {2, L"auto"}, {3, L"none"}, {4, L"wide"},
    {ODRA_FORMAT, L"odra:format"}, {101, L"pop_header"}, {102, L"icc_profile"}, {103, L"hmi1"}, {104, L"hmi2"},
        {105, L"hmi3"}, {106, L"media_name"},
    {ODRA_JOB_ID, L"odra:jobID"},
    {ODRA_JOB_DESCRIPTION, L"odra:job_description"},
    {ODRA_JOB_TYPE, L"odra:jobtype"}, {401, L"maintenance"},
    {ODRA_TYPE, L"odra:type"}, {501, L"regular"}, {502, L"deep"}, {503, L"choke"}, {504, L"roller"}, {505, L"platen"},
        {506, L"nozzle_check"}, {507, L"regi_check"}, {508, L"auto_registration"}, {509, L"auto_registration_detail"},
        {510, L"manual_registration"}, {511, L"simple_auto_registration"}, {512, L"half_auto_registration"},
    {ODRA_INK_GROUP, L"odra:inkgroup"}, {601, L"all"}, {602, L"group1"}, {603, L"group2"}, {604, L"group3"},
    {ODRA_INPUT_BIN, L"odra:inputbin"}, {701, L"inputbin_p1"}, {702, L"inputbin_p2"},
    {ODRA_PAPER_TYPE, L"odra:papertype"}, {801, L"custom-media-type-orvia-custom"},
    {ODRA_CUSTOM_PAPER_TYPE, L"odra:custom_papertype"},
    {ODRA_ICC_NAME, L"odra:icc_name"},
    {ODRA_BIDI, L"odra:bidi"}, {1101, L"0"}, {1102, L"1"},
    {ODRA_COMPUTER_NAME, L"odra:computername"},
    {ODRA_USER_NAME, L"odra:username"},
    {ODRA_DATE_TIME, L"odra:datetime"},
    {ODRA_AUTO_POWER_ON, L"odra:autopoweron"},
    {ODRA_AUTO_POWER_OFF, L"odra:autopoweroff"},
    {ODRA_TIME, L"odra:time"}, {1701, L"15"}, {1702, L"30"}, {1703, L"60"}, {1704, L"120"}, {1705, L"240"},
    {ODRA_SILENT_MODE, L"odra:silentmode"},
    {ODRA_START_TIME, L"odra:starttime"},
    {ODRA_END_TIME, L"odra:endtime"},
    {ODRA_MODE, L"odra:mode"}, {0, L"ON"}, {1, L"OFF"}, {2101, L"time"},
    {ODRA_SET_TIME_AUTO_AGITATION, L"odra:settimeautoagitation"},
    {ODRA_JOB_INFO, L"odra:jobinfo"},
    {ODRA_JOB_COMPLETION_INFO, L"odra:jobcompletion_info"},
    {ODRA_POWER_ON_MODE, L"odra:poweronmode"}, {2501, L"ModeA"}, {2502, L"ModeB"}, {2503, L"ModeC"}, {2504, L"ModeD"},
        {2505, L"ModeE"}, {2506, L"ModeF"}, {2507, L"ModeG"}, {2508, L"ModeH"}, {2509, L"ModeI"}, {2510, L"ModeJ"},
        {2511, L"ModeK"}, {2512, L"ModeL"}, {2513, L"ModeM"}, {2514, L"ModeN"}, {2515, L"ModeO"}, {2516, L"ModeP"},
        {2517, L"ModeQ"}, {2518, L"ModeR"}, {2519, L"ModeS"}, {2520, L"ModeT"}, {2521, L"ModeU"}, {2522, L"ModeV"},
        {2523, L"ModeW"}, {2524, L"ModeX"}, {2525, L"ModeY"}, {2526, L"ModeZ"},
    {ODRA_PAPER_SIZE_DETECTION, L"odra:paper_size_detection"},
    {ODRA_MISMATCH_MODE, L"odra:mismatch_mode"},
    {ODRA_HOST_ENVIRONMENT, L"dwk:host_environment"},
    {ODRA_ID, L"odra:id"}, {2901, L"1"}, {2902, L"2"}, {2903, L"3"},
    {ODRA_PAPER_GAP, L"odra:papergap"},
    {ODRA_DRY_LEVEL, L"odra:drylevel"}, {3101, L"1"}, {3102, L"2"}, {3103, L"3"}, {3104, L"4"}, {3105, L"5"},
    {ODRA_INK_DETECT, L"odra:ink_detect"},
    {ODRA_SET_REGISTRATION, L"odra:setregistration"}, {3301, L"id=\"1\""}, {3302, L"id=\"2\""}, {3303, L"id=\"3\""},
    {ODRA_ITEM, L"odra:item"}, {3305, L"sign=\"A\""}, {3306, L"sign=\"B\""}, {3307, L"sign=\"C\""},
        {3308, L"sign=\"D\""}, {3309, L"sign=\"E\""}, {3310, L"sign=\"F\""}, {3311, L"sign=\"G\""},
        {3312, L"sign=\"H\""}, {3313, L"sign=\"I\""}, {3314, L"sign=\"J\""}, {3315, L"sign=\"K\""},
        {3316, L"sign=\"L\""}, {3317, L"sign=\"M\""}, {3318, L"sign=\"N\""}, {3319, L"sign=\"O\""},
        {3320, L"sign=\"P\""}, {3321, L"sign=\"Q\""}, {3322, L"sign=\"R\""}, {3323, L"sign=\"S\""},
        {3324, L"sign=\"T\""}, {3325, L"sign=\"U\""}, {3326, L"sign=\"V\""}, {3327, L"sign=\"W\""},
        {3328, L"sign=\"X\""}, {3329, L"sign=\"Y\""}, {3330, L"sign=\"Z\""}, {3331, L"sign=\"a\""},
        {3332, L"sign=\"b\""}, {3333, L"sign=\"c\""}, {3334, L"sign=\"d\""}, {3335, L"sign=\"e\""},
        {3336, L"sign=\"f\""}, {3337, L"sign=\"g\""}, {3338, L"sign=\"h\""}, {3339, L"sign=\"i\""},
        {3340, L"sign=\"j\""}, {3341, L"sign=\"k\""}, {3342, L"sign=\"l\""}, {3343, L"sign=\"m\""},
        {3344, L"sign=\"n\""}, {3345, L"sign=\"o\""}, {3346, L"sign=\"p\""}, {3347, L"sign=\"q\""},
        {3348, L"sign=\"r\""}, {3349, L"sign=\"s\""}, {3350, L"sign=\"t\""}, {3351, L"sign=\"u\""},
        {3352, L"sign=\"v\""}, {3353, L"sign=\"w\""}, {3354, L"sign=\"x\""}, {3355, L"sign=\"y\""},
        {3356, L"sign=\"z\""},
    {ODRA_VENDOR_OPERATION, L"dwk:qvoperation"}, {3358, L"ResetCounter"},
    {ODRA_VENDOR_TYPE, L"dwk:type"}, {3360, L"id=\"ink\""},
    {ODRA_RESET_INK, L"dwk:resetink"}, {3362, L"all"}, {3363, L"C"}, {3364, L"M"}, {3365, L"Y"}, {3366, L"BK"},
    {ODRA_PREVENT_W_FEED, L"dwk:preventwfeed"}, {0, L"ON"}, {1, L"OFF"},
    {ODRA_PREVENT_PAPER_JAM, L"dwk:preventpaperjam"}, {0, L"ON"}, {1, L"OFF"},
    {ODRA_LONG_LIFE, L"odra:longlife"},
    {ODRA_USE_INK, L"odra:use_ink"}, {3370, L"all"}, {3371, L"black"}, {3372, L"color"},
    {ODRA_AUTO_POWER_OFF_BATTERY, L"odra:autopoweroff_battery"}, {3375, L"5"}, {3376, L"10"}, {3377, L"GY"},
        {3378, L"R"},
};
// clang-format on

constexpr uint32_t kCdataIds[] = {ODRA_JOB_DESCRIPTION, ODRA_ICC_NAME, ODRA_COMPUTER_NAME, ODRA_USER_NAME};
constexpr uint32_t kVendorIds[] = {ODRA_HOST_ENVIRONMENT, ODRA_PREVENT_W_FEED, ODRA_PREVENT_PAPER_JAM};

template <typename Row, size_t Size, typename Key = std::identity>
const Row* Find(const Row (&table)[Size], uint32_t id, Key key = {}) {
    const Row* row = std::ranges::find(table, id, key);
    return row != std::end(table) ? row : nullptr;
}

}  // namespace

const OdraWord* FindServiceTypeRow(uint32_t id) {
    return Find(OdraServiceTypeTable, id, &OdraWord::id);
}

const OdraWord* FindElementRow(uint32_t id) {
    return Find(OdraElementTable, id, &OdraWord::id);
}

const uint32_t* FindCdataId(uint32_t id) {
    return Find(kCdataIds, id);
}

bool IsVendorElement(uint32_t id) {
    return Find(kVendorIds, id) != nullptr;
}

}  // namespace zorsc::sc
