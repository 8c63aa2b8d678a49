#pragma once

#include <QString>

#include <string>
#include <system_error>

// What the system says of an error number, in the interface language.
namespace SystemErrorText {

// `error` (an errno value) in `language` (one of InterfaceLanguage::available()): Kestrane's own
// translation of the errors a file operation meets most, else the C library's own translation
// for that language where its catalogue is installed, else a translated sentence with the
// number. English only in English.
QString describe(int error, const std::string& language);
// In the interface language.
QString describe(int error);
// An error number's code in the interface language; another category's code as it words itself.
QString describe(const std::error_code& error);

}  // namespace SystemErrorText
