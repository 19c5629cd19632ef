/*
 * Builds roster-field change subjects by finding the key's position in kCharaFields. An unknown
 * key gives array -1.
 */
#include "ChangeSubject.h"

#include "CharaFields.h"

namespace valgard {

ChangeSubject ChangeSubject::ofChara(std::string_view key)
{
    const CharaField* f = FindCharaField(key);
    return {Kind::Field, FieldKind::Chara, f ? static_cast<int>(f - kCharaFields.data()) : -1};
}

ChangeSubject ChangeSubject::ofFlag(Flag flag)
{
    ChangeSubject s = ofChara("flags");
    s.flag = flag;
    return s;
}

} // namespace valgard
