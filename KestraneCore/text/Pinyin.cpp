/*
 * Lists the toneless Latin readings of a Chinese character by merging the output of a
 * Mandarin-to-Latin transform with a fixed table of alternates. The one-argument form checks the
 * character, looks in a process-wide cache and runs the transform on a miss. The two-argument form
 * does the merging and touches no cache, so it depends only on its arguments and the table. Order
 * is kept throughout: transform readings come first, then those of the table.
 */
#include "KestraneCore/text/Pinyin.h"

#include "KestraneCore/text/TextServices.h"

#include "foundation/Text.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace kestrane::Pinyin {

namespace {

// The lock guards every use of the map; callers get copies of the lists, not references into it.
struct Cache {
    std::mutex lock;
    std::unordered_map<std::string, std::vector<std::string>> readings;
};

// A function-local static is built on first use, and the language makes that construction
// thread-safe.
Cache& cache() {
    static Cache instance;
    return instance;
}

// An index over the table for lookup by character, built once. Lookups use the canonical form, so
// a key added to the table has to be written in that form too.
const std::unordered_map<std::string, std::vector<std::string>>& alternatesByCharacter() {
    static const auto map = [] {
        std::unordered_map<std::string, std::vector<std::string>> made;
        made.reserve(alternates().size());
        for (const auto& [character, list] : alternates()) made.emplace(character, list);
        return made;
    }();
    return map;
}

// Keeps the order of first appearance, so an earlier source decides where a reading stands and
// later repeats change nothing.
void addOnce(std::vector<std::string>& list, std::string reading) {
    if (reading.empty() || std::find(list.begin(), list.end(), reading) != list.end()) return;
    list.push_back(std::move(reading));
}

// An empty text passes this test; addOnce is what keeps empty readings out of the lists.
bool isAsciiLetters(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The transform's ü in any tone, composed.
constexpr std::string_view umlautForms[] = {"\u00FC", "\u01D6", "\u01D8", "\u01DA", "\u01DC"};

}  // namespace

// The order within an entry is the order in which its readings are appended. An entry with one
// reading still matters: it supplies that reading when the transform fails or gives another.
// Readings are plain ASCII, with v for ü as in "lv", because the final filter in readings applies
// to them as well.
const std::vector<std::pair<std::string, std::vector<std::string>>>& alternates() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"乐", {"le", "yue"}},
        {"重", {"zhong", "chong"}},
        {"行", {"xing", "hang"}},
        {"长", {"chang", "zhang"}},
        {"会", {"hui", "kuai"}},
        {"调", {"diao", "tiao"}},
        {"传", {"chuan", "zhuan"}},
        {"都", {"du", "dou"}},
        {"还", {"hai", "huan"}},
        {"了", {"le", "liao"}},
        {"朝", {"chao", "zhao"}},
        {"和", {"he", "huo", "hu"}},
        {"数", {"shu", "shuo"}},
        {"便", {"bian", "pian"}},
        {"省", {"sheng", "xing"}},
        {"角", {"jiao", "jue"}},
        {"着", {"zhe", "zhao", "zhuo"}},
        {"觉", {"jue", "jiao"}},
        {"降", {"jiang", "xiang"}},
        {"弹", {"dan", "tan"}},
        {"参", {"can", "shen", "cen"}},
        {"差", {"cha", "chai", "ci"}},
        {"大", {"da", "dai"}},
        {"地", {"di", "de"}},
        {"得", {"de", "dei"}},
        {"系", {"xi", "ji"}},
        {"卡", {"ka", "qia"}},
        {"校", {"xiao", "jiao"}},
        {"解", {"jie", "xie"}},
        {"区", {"qu", "ou"}},
        {"单", {"dan", "shan", "chan"}},
        {"曾", {"ceng", "zeng"}},
        {"藏", {"cang", "zang"}},
        {"厦", {"sha", "xia"}},
        {"盛", {"sheng", "cheng"}},
        {"期", {"qi", "ji"}},
        {"没", {"mei", "mo"}},
        {"奇", {"qi", "ji"}},
        {"强", {"qiang", "jiang"}},
        {"落", {"luo", "la", "lao"}},
        {"率", {"lv", "lu", "shuai"}},
        {"薄", {"bao", "bo"}},
        {"称", {"cheng", "chen"}},
        {"露", {"lu", "lou"}},
        {"模", {"mo", "mu"}},
        {"宿", {"su", "xiu"}},
        {"提", {"ti", "di"}},
        {"血", {"xue", "xie"}},
        {"扎", {"zha", "za"}},
        {"沈", {"shen", "chen"}},
        {"石", {"shi", "dan"}},
        {"朴", {"pu", "piao"}},
        {"秘", {"mi", "bi"}},
        {"番", {"fan", "pan"}},
        {"仔", {"zi", "zai"}},
        {"乘", {"cheng", "sheng"}},
        {"给", {"gei", "ji"}},
        {"红", {"hong", "gong"}},
        {"屏", {"ping", "bing"}},
        {"圈", {"quan", "juan"}},
        {"色", {"se", "shai"}},
        {"什", {"shen", "shi"}},
        {"识", {"shi", "zhi"}},
        {"属", {"shu", "zhu"}},
        {"说", {"shuo", "shui"}},
        {"叶", {"ye", "xie"}},
        {"员", {"yuan", "yun"}},
        {"粘", {"nian", "zhan"}},
        {"只", {"zhi"}},
        {"那", {"na", "nei"}},
        {"哪", {"na", "nei"}},
        {"削", {"xue", "xiao"}},
        {"似", {"si", "shi"}},
        {"壳", {"ke", "qiao"}},
        {"劲", {"jin", "jing"}},
        {"铛", {"dang", "cheng"}},
        {"冲", {"chong"}},
        {"供", {"gong"}},
        {"应", {"ying"}},
        {"量", {"liang"}},
        {"空", {"kong"}},
        {"相", {"xiang"}},
        {"看", {"kan"}},
        {"为", {"wei"}},
        {"中", {"zhong"}},
        {"转", {"zhuan"}},
    };
    return table;
}

bool isHan(std::string_view character) { return TextServices::isIdeographic(character); }

std::vector<std::string> readings(std::string_view character, const std::optional<std::string>& transformed) {
    std::vector<std::string> list;
    if (transformed) {
        // The umlaut forms are spelled composed and in lower case, so the text is brought to that
        // shape before they are searched for.
        const std::string lower = Text::canonical(TextServices::lowercased(*transformed));
        // Folding turns ü into u, so "lǜ" gives "lu" here; the v spelling has to be made from the
        // unfolded text.
        addOnce(list, TextServices::fold(lower, {.diacriticInsensitive = true}));
        bool hasUmlaut = false;
        for (const std::string_view form : umlautForms) hasUmlaut = hasUmlaut || lower.find(form) != std::string::npos;
        // A ü is offered both as u and as v. For 率 with the output "lǜ", the list becomes "lu",
        // "lv", and the table then adds just "shuai", since its "lv" and "lu" are already there.
        if (hasUmlaut) {
            std::string vForm;
            for (std::size_t i = 0; i < lower.size();) {
                bool replaced = false;
                for (const std::string_view form : umlautForms) {
                    // compare stops at the end of the string, so a form longer than what is left
                    // simply does not match.
                    if (lower.compare(i, form.size(), form) == 0) {
                        vForm.push_back('v');
                        i += form.size();
                        replaced = true;
                        break;
                    }
                }
                // Other characters are copied byte by byte. A form starts with a UTF-8 lead byte,
                // so it cannot match in the middle of one of them.
                if (!replaced) vForm.push_back(lower[i++]);
            }
            addOnce(list, std::move(vForm));
        }
    }
    const auto& table = alternatesByCharacter();
    if (const auto found = table.find(Text::canonical(character)); found != table.end()) {
        for (const std::string& reading : found->second) addOnce(list, reading);
    }
    // Runs last so that it covers both sources. It drops, for example, an ideograph that the
    // transform passed through unchanged, or an output with a space in it.
    std::erase_if(list, [](const std::string& reading) { return !isAsciiLetters(reading); });
    return list;
}

std::vector<std::string> readings(std::string_view character) {
    if (!isHan(character)) return {};
    const std::string key = Text::canonical(character);
    Cache& shared = cache();
    {
        const std::lock_guard guard(shared.lock);
        // The copy for the return value is made while the lock is still held; another thread could
        // otherwise replace the list during the copy.
        if (const auto hit = shared.readings.find(key); hit != shared.readings.end()) return hit->second;
    }
    // The transform runs without the lock; two threads missing on the same character compute
    // the same list, and the later store wins.
    std::vector<std::string> list =
        readings(key, TextServices::transform(key, TextServices::Transform::mandarinToLatin));
    const std::lock_guard guard(shared.lock);
    // The result of a failed transform is stored too, so that character keeps its table readings
    // alone for the rest of the process.
    shared.readings.insert_or_assign(key, list);
    return list;
}

}  // namespace kestrane::Pinyin
