// Complete records of the list editors, as a user enters them: every value
// each editor takes, valid together. Shared by the tests of the editors and
// the tests that fill whole nominations.
#pragma once

#include "support/form_driving.h"

namespace qelm::testing {

// A main completion person; the identity number must match the birth date
// 1970-01-01 and sex 男 unless the test changes those.
inline FormValues Person(const char* name, const char* identifier) {
  return {{"edtcompletePersonName", QString::fromUtf8(name)},
          {"cbbcompletePersonSex", "男"},
          {"DTPcompletePersonBirthDate", "1970-01-01"},
          {"cbbcompletePersonNation", "汉族"},
          {"cbbcompletePersonParty", "中国共产党"},
          {"edtcompletePersonIdentifier", QString::fromLatin1(identifier)},
          {"cbbcompletePersonTechnicalTitle", "教授"},
          {"edtcompletePersonWorkPlace", "广西大学"},
          {"edtcompletePersonCompleteUnit", "广西大学"},
          {"edtcompletePersonAddress", "南宁市大学东路100号"},
          {"edtcompletePersonOfficePhone", "0771-3230000"},
          {"edtcompletePersonMobilePhone", "13807710000"},
          {"edtcompletePersonEmail", "zhang@gxu.edu.cn"},
          {"cbbcompletePersonEducationalLevel", "博士研究生"},
          {"edtcompletePersonZipCode", "530004"},
          {"cbbcompletePersonHighestDegree", "博士"},
          {"DTPcompletePersonGraduateDate", "1998-07-01"},
          {"edtcompletePersonMajor", "电机设计"},
          {"DTPcompletePersonInProjectStartDate", "2015-03-01"},
          {"DTPCompletePersonInProjectEndDate", "2024-12-31"},
          {"mmocompletePersonAwardInfo", "2018年广西科学技术进步奖一等奖"},
          {"mmocompletePersonContribution", "提出了电机多物理场耦合设计方法。\n主持了样机研制。"},
          {"edtcompletePersonAdministrativeJob", "院长"},
          {"edtcompletePersonBirthPlace", "南宁"}};
}

// A completion unit.
inline FormValues Unit(const char* name) {
  return {{"edtcompleteUnitName", QString::fromUtf8(name)},
          {"cbbcompleteUnitLocation", "广西"},
          {"cbbcompleteUnitNature", "学校"},
          {"edtcompleteUnitContactPerson", "刘明"},
          {"edtcompleteUnitContactPhone", "0771-3230001"},
          {"edtcompleteUnitMobilePhone", "13907710001"},
          {"edtcompleteUnitOrganizationCode", "49850001-5"},
          {"edtcompleteUnitAddress", "南宁市大学东路100号"},
          {"edtcompleteUnitEmail", "kjc"},  // only required: any text passes
          {"edtcompleteUnitFax", "0771-3230002"},
          {"edtcompleteUnitZipCode", "530004"},
          {"mmocompleteUnitContribution", "负责电磁设计方法研究与样机研制。"}};
}

}  // namespace qelm::testing
