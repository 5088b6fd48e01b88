#!/usr/bin/env python3
"""Writes the code-table database src/profile/resources/AWARDDB.json.

    tools/make_awarddb.py [DATA_DIR] [OUT]

DATA_DIR holds subject-category.tsv (GB/T 13745-92 disciplines: code, name,
parentCode) and tech-awards.tsv (national S&T awards: name, grantingBody,
source); it defaults to ../shared/data beside the repository. OUT defaults to
the resource in the repository. The output is readable UTF-8 with LF line ends;
the build converts it to the stored form (GBK, CR LF).

Layout: {"TableList":{"Type":{table: kind}, table: rows, ...}} with the kinds
0 (flat: display text -> code), 1 (described: code -> {strDesc, strDesc1}) and
2 (hierarchy: display text -> {strCode, strParentCode}). As in the stored
database, two members are followed by a comma before the closing brace (the
last kind of "Type" and the last row of the last table); the reader accepts it.
"""

import csv
import json
import os
import re
import sys

FLAT, DESCRIBED, HIERARCHY = 0, 1, 2

# The first-level disciplines, code and display text, as the award office lists them.
SUBJECT_FIRST_LEVEL = [
    ("110", "数学"), ("120", "信息科学与系统科学"), ("130", "力学"), ("140", "物理学"),
    ("150", "化学"), ("160", "天文学"), ("170", "地球科学"), ("180", "生物学"),
    ("210", "农业科学技术"), ("220", "林业科学技术"), ("230", "家畜禽、兽医科学技术"),
    ("240", "水产科学技术"), ("310", "基础医学"), ("320", "临床医学"), ("330", "预防医学与卫生学"),
    ("350", "药学"), ("360", "中医、中药学"), ("370", "生物医学工程科学技术"),
    ("410", "工程与技术基础学科"), ("415", "地球自然资源调查科学技术"), ("420", "测绘科学技术"),
    ("430", "材料科学技术"), ("440", "矿山科学技术"), ("445", "石油、天然气科学技术"),
    ("450", "冶金科学技术"), ("460", "机械科学技术"), ("465", "仪器仪表科学技术"),
    ("470", "动力与电气科学技术"), ("490", "核科学技术"), ("510", "电子与通信科学技术"),
    ("515", "自动控制科学技术"), ("520", "计算机科学技术"), ("530", "化工科学技术"),
    ("540", "纺织科学技术"), ("545", "轻工业科学技术"), ("550", "食品科学技术"),
    ("560", "土木建筑科学技术"), ("570", "水利科学技术"), ("580", "交通运输科学技术"),
    ("590", "航空科学技术"), ("610", "环境科学技术"), ("615", "自然灾害监测、预报科学技术"),
    ("620", "民用安全科学技术"), ("780", "考古学"), ("870", "信息资源管理技术"),
    ("890", "体育运动科学"), ("910", "软科学"), ("999", "特殊学科"),
]

# Lower-level disciplines whose display text in the award office's table
# differs from the wording of the standard.
SUBJECT_OFFICE_WORDING = {"11014": "数理逻辑"}

# The province whose cities grant awards (codes 0 to 13 of the award table)
# and whose bodies may recommend a project.
CITIES = ["南宁", "柳州", "桂林", "梧州", "北海", "防城港", "钦州",
          "贵港", "玉林", "百色", "贺州", "河池", "来宾", "崇左"]
REGION = "广西壮族自治区"

PROVINCIAL_DEPARTMENTS = [
    "科学技术厅", "发展和改革委员会", "教育厅", "工业和信息化厅", "农业农村厅", "林业局",
    "水利厅", "自然资源厅", "生态环境厅", "住房和城乡建设厅", "交通运输厅", "卫生健康委员会",
    "市场监督管理局", "商务厅", "文化和旅游厅", "应急管理厅", "海洋局", "中医药管理局",
    "气象局", "地震局", "通信管理局", "知识产权局",
]
UNIVERSITIES = [
    "广西大学", "广西医科大学", "广西师范大学", "桂林电子科技大学", "桂林理工大学",
    "广西民族大学", "南宁师范大学", "广西中医药大学", "广西科技大学", "桂林医学院",
    "右江民族医学院", "北部湾大学", "桂林航天工业学院", "玉林师范学院", "梧州学院",
]
RESEARCH_INSTITUTES = [
    "广西壮族自治区农业科学院", "广西科学院", "广西壮族自治区林业科学研究院",
    "广西壮族自治区中国科学院广西植物研究所", "广西壮族自治区水产科学研究院",
    "广西壮族自治区畜牧研究所", "广西壮族自治区亚热带作物研究所", "广西壮族自治区药用植物园",
    "广西壮族自治区中医药研究院", "广西壮族自治区分析测试研究中心",
    "广西壮族自治区计量检测研究院", "广西壮族自治区环境保护科学研究院", "广西壮族自治区地质调查院",
]
ENTERPRISES = [
    "广西柳工集团有限公司", "上汽通用五菱汽车股份有限公司", "广西玉柴机器集团有限公司",
    "广西柳州钢铁集团有限公司", "广西投资集团有限公司", "广西北部湾国际港务集团有限公司",
    "广西交通投资集团有限公司", "广西农垦集团有限责任公司", "广西电网有限责任公司",
    "东风柳州汽车有限公司", "广西建工集团有限责任公司",
]


def numbered(names, first_code):
    return [(name, str(first_code + i)) for i, name in enumerate(names)]


def flat(*names):
    """Rows display text = code, the codes 1, 2, ... in the order given."""
    return numbered(names, 1)


NATIONALITIES = [
    "汉族", "蒙古族", "回族", "藏族", "维吾尔族", "苗族", "彝族", "壮族", "布依族", "朝鲜族",
    "满族", "侗族", "瑶族", "白族", "土家族", "哈尼族", "哈萨克族", "傣族", "黎族", "僳僳族",
    "佤族", "畲族", "高山族", "拉枯族", "水族", "东乡族", "纳西族", "景颇族", "柯尔克孜族", "土族",
    "达翰尔族", "仫佬族", "羌族", "布朗族", "撒拉族", "毛南族", "仡佬族", "锡伯族", "阿昌族", "普米族",
    "塔吉克族", "怒族", "乌孜别克族", "俄罗斯族", "鄂温克族", "德昂族", "保安族", "裕固族", "京族", "塔塔尔族",
    "独龙族", "鄂伦春族", "赫哲族", "门巴族", "珞巴族", "基诺族", "外国血统中国籍人士", "其他",
]


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def subject_categories(path):
    """(display text, code, parent code) rows: the 48 first-level rows, each
    followed by the lower levels of the data under it, in code order."""
    first_level = dict(SUBJECT_FIRST_LEVEL)
    lower = []
    for row in read_tsv(path):
        code, name, parent = row["code"], row["name"], row["parentCode"]
        if len(code) == 3:
            if first_level.get(code) != name:
                sys.exit(f"make_awarddb: first-level row {code} {name} differs from the listed rows")
            continue
        if len(code) not in (5, 7) or code[:3] not in first_level:
            continue
        if parent != code[:-2]:
            sys.exit(f"make_awarddb: {code} has the parent {parent}, not {code[:-2]}")
        lower.append((SUBJECT_OFFICE_WORDING.get(code, name), code, parent))
    rows = [(name, code, "0") for code, name in SUBJECT_FIRST_LEVEL] + lower
    known = {code for _, code, _ in rows}
    for name, code, parent in lower:
        if parent not in known:
            sys.exit(f"make_awarddb: {code} {name} has no parent row {parent}")
    return sorted(rows, key=lambda r: r[1])


def granting_body(text):
    """The body as the document shows it: the data's notes in full-width
    brackets ("（原农业部）") are for the reader of the data, not the form."""
    return re.sub(r"（[^（）]*）$", "", text.strip()).strip()


def tech_awards(path):
    """code -> (award, granting body): the cities' awards from 0, the national
    awards of the data after them, and 999 for any other award."""
    rows = [(str(i), f"{city}市科学技术进步奖", f"{city}市人民政府") for i, city in enumerate(CITIES)]
    for row in read_tsv(path):
        rows.append((str(len(rows)), row["name"].strip(), granting_body(row["grantingBody"])))
    rows.append(("999", "其它", "其它"))
    return rows


def recommend_units():
    rows = numbered([f"{city}市科学技术局" for city in CITIES], 101)
    rows += numbered([REGION + d for d in PROVINCIAL_DEPARTMENTS], 101 + len(CITIES))
    rows += numbered(UNIVERSITIES + RESEARCH_INSTITUTES + ENTERPRISES, 201)
    if rows[-1][1] != "239":
        sys.exit(f"make_awarddb: the recommending bodies end at {rows[-1][1]}, not 239")
    return rows + [("备选单位1", "997"), ("备选单位2", "998"), ("备选单位3", "999")]


def tables(data_dir):
    """(table name, kind, rows) in the order of "Type"."""
    return [
        ("tTechAwardTypeAndUnit", DESCRIBED, tech_awards(os.path.join(data_dir, "tech-awards.tsv"))),
        ("tSubjectCategory", HIERARCHY, subject_categories(os.path.join(data_dir, "subject-category.tsv"))),
        ("IntellectualPropertyCountry", FLAT, flat("中国", "美国", "欧洲", "日本", "中国香港", "中国台湾", "其他")),
        ("tAwardType", FLAT, numbered(["技术开发类项目", "转化推广类项目", "社会公益类项目",
                                       "管理科学类项目", "科技普及类项目"], 7)),
        ("tEducationDegree", FLAT, flat("博士研究生", "硕士研究生", "大学本科", "大学专科", "中专",
                                        "技校", "高中", "职高", "其它")),
        ("tHighestDegree", FLAT, flat("博士", "硕士", "学士", "无")),
        ("tIntellectualPropertyType", FLAT, flat("发明专利权", "实用新型专利权", "计算机软件著作权",
                                                 "集成电路布图设计权", "植物新品种权", "其他")),
        ("tNationalEconomy", FLAT, flat(
            "农、林、牧、渔业", "采矿业", "制造业", "电力、燃气及水的生产和供应业", "建筑业",
            "交通运输、仓储和邮政业", "信息传输、计算机服务和软件业", "批发和零售业", "住宿和餐饮业",
            "金融业", "房地产业", "租赁和商务服务业", "科学研究、技术服务和地质勘查业",
            "水利、环境和公共设施管理业", "居民服务和其他服务业", "教育", "卫生、社会保障和社会福利业",
            "文化、体育和娱乐业", "公共管理和社会组织", "国际组织")),
        ("tNationality", FLAT, [(name, f"{i + 1:02d}") for i, name in enumerate(NATIONALITIES)]),
        ("tParty", FLAT, flat("中国共产党", "群众", "中国民主同盟", "中国民主建国会", "中国民主促进会",
                              "中国农工民主党", "中国致公党", "中国九三学社", "台湾民主自治同盟",
                              "中国国民党革命委员会", "其他党派")),
        ("tProfessionalTitle", FLAT, flat("教授", "副教授", "讲师", "助教", "教授级高工", "高级工程师",
                                          "工程师", "助理工程师", "研究员", "副研究员", "助理研究员",
                                          "正高级", "副高级", "中级", "初级", "员级", "其它")),
        ("tProvince", FLAT, flat("北京", "天津", "河北", "山西", "内蒙古", "黑龙江", "吉林", "辽宁", "上海",
                                 "江苏", "浙江", "安徽", "福建", "江西", "山东", "河南", "湖北", "湖南",
                                 "广东", "海南", "广西", "陕西", "甘肃", "青海", "宁夏", "新疆", "重庆",
                                 "四川", "云南", "贵州", "西藏", "香港", "澳门")),
        ("tRecommendUnit", FLAT, recommend_units()),
        ("tSecurityClassification", FLAT, flat("非密", "秘密", "机密", "绝密")),
        ("tSex", FLAT, flat("男", "女")),
        ("tTechPlanProjectType", FLAT, flat("国家计划", "部委计划", "省、市、自治区计划", "基金资助", "企业",
                                            "国际合作", "非职务", "自选", "其他")),
        ("tUnitNature", FLAT, flat("转制研究院所", "非转制研究院所", "学校", "社会团体", "事业单位",
                                   "国有企业", "民营企业", "军队") + [("其他", "H")]),
        ("tWantedAwardGrade", FLAT, flat("同意评审结果", "一等奖", "二等奖")),
        ("tYesOrNo", FLAT, flat("是", "否")),
    ]


def text(value):
    return json.dumps(value, ensure_ascii=False)


def row_line(kind, row):
    if kind == FLAT:
        name, code = row
        return f"{text(name)}:{text(code)}"
    if kind == DESCRIBED:
        code, desc, desc1 = row
        return f'{text(code)}:{{"strDesc":{text(desc)},"strDesc1":{text(desc1)}}}'
    name, code, parent = row
    return f'{text(name)}:{{"strCode":{text(code)},"strParentCode":{text(parent)}}}'


def members(lines, trailing_comma):
    body = ",\n".join("\t\t" + line for line in lines)
    return body + (",\n" if trailing_comma else "\n")


def database_text(all_tables):
    out = ['{"TableList":{\n\t"Type":{\n']
    out.append(members([f"{text(name)}:{kind}" for name, kind, _ in all_tables], trailing_comma=True))
    out.append("\t}")
    for index, (name, kind, rows) in enumerate(all_tables):
        out.append(f",\n\t{text(name)}:{{\n")
        out.append(members([row_line(kind, row) for row in rows], trailing_comma=index == len(all_tables) - 1))
        out.append("\t}")
    out.append("\n}}\n")
    return "".join(out)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(here)
    data_dir = argv[1] if len(argv) > 1 else os.path.join(repo, "..", "shared", "data")
    out_path = argv[2] if len(argv) > 2 else os.path.join(repo, "src", "profile", "resources", "AWARDDB.json")
    all_tables = tables(data_dir)
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(database_text(all_tables))
    for name, kind, rows in all_tables:
        print(f"{name}\t{kind}\t{len(rows)}")


if __name__ == "__main__":
    main(sys.argv)
