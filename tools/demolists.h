/*
 * Holds the constant words and figures from which tools/demodata.cpp builds its school. Some lists
 * are drawn from at random, while others, such as majors, exam types and room buildings, are used
 * by position. The draws pick an index from a fixed seed, so adding, removing or moving an entry
 * changes the generated rows. The array sizes are deduced and the generator reads them, so a list
 * can grow without a count to update.
 */
#pragma once

#include <array>

// The words the demo school is made of.
namespace demo::lists {

inline constexpr std::array surnames{
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐",   "孙",   "马",  "朱", "胡", "郭", "何",
    "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯",   "邓",   "曹",  "彭", "曾", "肖", "田",
    "董", "袁", "潘", "于", "蒋", "蔡", "余", "杜", "叶", "程", "苏",   "魏",   "吕",  "丁", "任", "沈", "姚",
    "卢", "姜", "崔", "钟", "谭", "陆", "汪", "范", "金", "石", "廖",   "贾",   "夏",  "韦", "方", "白", "邹",
    "孟", "熊", "秦", "邱", "江", "尹", "薛", "段", "雷", "侯", "龙",   "史",   "陶",  "黎", "贺", "顾", "毛",
    "郝", "龚", "邵", "万", "钱", "严", "武", "戴", "孔", "汤", "欧阳", "司马", "上官"};

// Gives the last character of a woman's name and sometimes the one before it too; the two draws
// are independent, so a doubled character can occur.
inline constexpr std::array femaleGivenNames{"芳", "娜", "敏", "静", "丽", "婷", "雪", "琳", "颖", "倩", "欣",
                                             "悦", "佳", "怡", "梦", "诗", "涵", "萱", "晴", "瑶", "蕾", "璐",
                                             "娟", "霞", "燕", "玲", "薇", "彤", "妍", "琪", "慧", "洁"};

inline constexpr std::array maleGivenNames{"伟", "强", "磊", "军", "勇", "杰", "涛", "斌", "浩", "宇", "鹏",
                                           "超", "辉", "刚", "健", "明", "俊", "博", "凯", "睿", "泽", "轩",
                                           "晨", "航", "鑫", "毅", "峰", "龙", "豪", "成", "亮", "骏"};

// Used as the first of two given characters: 70 percent of names have two, and half of those take
// it from here, so about 35 percent of all names.
inline constexpr std::array sharedGivenNames{"子", "一", "嘉", "思", "雨", "文", "天", "家", "宏", "晓",
                                             "欣", "安", "佳", "若", "明", "心", "春", "志", "海", "云"};

// Name and postcode stay together so that a student's address and postcode agree.
struct District
{
    const char *name;
    const char *postcode;
};

inline constexpr std::array districts{District{"常州市天宁区", "213000"}, District{"常州市钟楼区", "213002"},
                                      District{"常州市新北区", "213022"}, District{"常州市武进区", "213100"},
                                      District{"常州市金坛区", "213200"}, District{"溧阳市", "213300"},
                                      District{"无锡市梁溪区", "214000"}, District{"镇江市丹阳市", "212300"}};

inline constexpr std::array streets{"人民路", "解放路",   "和平路", "延陵西路", "青洋路", "通江大道",
                                    "长江路", "龙城大道", "劳动路", "光华路",   "关河路", "晋陵路",
                                    "花园街", "湖塘路",   "文化路", "新丰街",   "兰陵路", "丽华路"};

// Eight random digits follow, which makes eleven in all.
inline constexpr std::array mobilePrefixes{"130", "131", "133", "135", "136", "137", "138", "139",
                                           "150", "151", "152", "157", "158", "159", "177", "180",
                                           "181", "186", "187", "188", "189", "199"};
inline constexpr const char *landlineAreaCode = "0519";

inline constexpr std::array studentRemarks{"团员", "班长",   "学习委员",         "住校",
                                           "走读", "插班生", "已申请国家助学金", "获校级三好学生"};

// Each entry is equally likely, so repeating 无 leaves about three classes in eight without a
// remark.
inline constexpr std::array classRemarks{
    "无", "无", "无", "校企合作班", "订单培养班", "技能大赛重点班", "住校生较多", "与高职院校衔接培养"};

// Each building holds 40 rooms, so the 41st class gets B101; after 800 classes the names start
// again at A101.
inline constexpr std::array roomBuildings{"A", "B", "C", "D", "E", "F", "G", "H", "J", "K",
                                          "L", "M", "N", "P", "Q", "R", "S", "T", "W", "X"};

inline constexpr std::array publishers{"高等教育出版社", "人民教育出版社",         "机械工业出版社",
                                       "电子工业出版社", "中国劳动社会保障出版社", "清华大学出版社"};

// The order matters: the current term has scores for the first entry only.
inline constexpr std::array examTypes{"期中考试", "期末考试"};

// Taken by every major: the first three in the first two school years, the fourth throughout, the
// fifth in every autumn term.
inline constexpr std::array generalCourses{"语文", "数学", "英语", "体育与健康", "思想政治"};

struct Major
{
    const char *name;
    const char *shortName; // as in the class name 2025级计算机1班
    // Caps a grade at two terms for each year, so a three-year major stops at six.
    int years;
    // Each earlier grade pays 100 less: 2400 for 2026 becomes 2200 for 2024. With ten grades the
    // oldest pays 900 less, so the figure must stay well above that.
    int tuition; // per term, for the newest grade
    int femalePercent;
    // Each term takes three, starting two places further on: positions 0, 1, 2, then 2, 3, 4, then
    // 4, 5, 0, after which the cycle repeats.
    std::array<const char *, 6> courses;
};

// Classes are dealt to the majors in this order, so a small school has only the first ones: eight
// classes over three grades reach just the first three majors.
inline constexpr std::array majors{
    Major{"计算机应用",
          "计算机",
          3,
          2400,
          40,
          {"计算机应用基础", "程序设计基础", "数据库应用基础", "网页设计与制作", "计算机网络基础",
           "图形图像处理"}},
    Major{"会计事务",
          "会计",
          3,
          2200,
          75,
          {"基础会计", "财经法规与会计职业道德", "会计电算化", "出纳实务", "税费计算与申报", "成本核算"}},
    Major{"学前教育",
          "学前",
          5,
          2000,
          92,
          {"幼儿心理学", "幼儿教育学", "幼儿卫生保健", "乐理与视唱", "舞蹈基础", "美术基础"}},
    Major{"数控技术应用",
          "数控",
          3,
          2600,
          8,
          {"机械制图", "机械基础", "数控加工工艺", "数控编程与操作", "钳工工艺与技能", "CAD/CAM应用"}},
    Major{"电子商务",
          "电商",
          3,
          2200,
          60,
          {"电子商务基础", "网络营销", "商品拍摄与图片处理", "网店运营", "物流基础", "计算机应用基础"}},
    Major{
        "汽车运用与维修",
        "汽修",
        3,
        2800,
        5,
        {"汽车构造", "汽车电工电子基础", "汽车发动机维修", "汽车底盘维修", "汽车电气设备", "汽车检测与诊断"}},
    Major{"机电技术应用",
          "机电",
          3,
          2500,
          10,
          {"电工基础", "电子技术基础", "电机与变压器", "PLC应用技术", "液压与气动", "机械制图"}},
    Major{"旅游服务与管理",
          "旅游",
          3,
          2300,
          65,
          {"旅游概论", "导游基础知识", "导游实务", "旅游地理", "酒店服务", "旅游服务礼仪"}},
};

} // namespace demo::lists
