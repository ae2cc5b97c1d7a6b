#!/usr/bin/env python3
"""Writes the region lists the app carries as fallbacks: resources/cities.txt,
resources/region.txt and resources/user_country.txt, each in the reply format of
its service. Ids follow the positions in the tables below, so append new places at the
end of a table, never in the middle. The stand-in serves resources/cities.txt as its
city list, so the app and the stand-in share one set of city ids."""
import json
import os
import string

# Mainland cities served by rental firms: name, first letter of the pinyin, hot.
CITIES = """
北京 B 1|上海 S 1|天津 T 1|重庆 C 1|广州 G 1|深圳 S 1|成都 C 1|杭州 H 1|南京 N 1|武汉 W 1
西安 X 1|三亚 S 1|厦门 X 1|昆明 K 1|青岛 Q 1|大连 D 1|长沙 C 1|苏州 S 1
石家庄 S 0|唐山 T 0|秦皇岛 Q 0|邯郸 H 0|邢台 X 0|保定 B 0|张家口 Z 0|承德 C 0|沧州 C 0|廊坊 L 0|衡水 H 0
太原 T 0|大同 D 0|阳泉 Y 0|长治 C 0|晋城 J 0|朔州 S 0|晋中 J 0|运城 Y 0|忻州 X 0|临汾 L 0|吕梁 L 0
呼和浩特 H 0|包头 B 0|乌海 W 0|赤峰 C 0|通辽 T 0|鄂尔多斯 E 0|呼伦贝尔 H 0|巴彦淖尔 B 0|乌兰察布 W 0
沈阳 S 0|鞍山 A 0|抚顺 F 0|本溪 B 0|丹东 D 0|锦州 J 0|营口 Y 0|阜新 F 0|辽阳 L 0|盘锦 P 0|铁岭 T 0|朝阳 C 0|葫芦岛 H 0
长春 C 0|吉林 J 0|四平 S 0|辽源 L 0|通化 T 0|白山 B 0|松原 S 0|白城 B 0|延吉 Y 0
哈尔滨 H 0|齐齐哈尔 Q 0|鸡西 J 0|鹤岗 H 0|双鸭山 S 0|大庆 D 0|伊春 Y 0|佳木斯 J 0|七台河 Q 0|牡丹江 M 0|黑河 H 0|绥化 S 0
无锡 W 0|徐州 X 0|常州 C 0|南通 N 0|连云港 L 0|淮安 H 0|盐城 Y 0|扬州 Y 0|镇江 Z 0|泰州 T 0|宿迁 S 0|昆山 K 0|常熟 C 0|张家港 Z 0|江阴 J 0
宁波 N 0|温州 W 0|嘉兴 J 0|湖州 H 0|绍兴 S 0|金华 J 0|衢州 Q 0|舟山 Z 0|台州 T 0|丽水 L 0|义乌 Y 0
合肥 H 0|芜湖 W 0|蚌埠 B 0|淮南 H 0|马鞍山 M 0|淮北 H 0|铜陵 T 0|安庆 A 0|黄山 H 0|滁州 C 0|阜阳 F 0|宿州 S 0|六安 L 0|亳州 B 0|池州 C 0|宣城 X 0
福州 F 0|莆田 P 0|三明 S 0|泉州 Q 0|漳州 Z 0|南平 N 0|龙岩 L 0|宁德 N 0|武夷山 W 0
南昌 N 0|景德镇 J 0|萍乡 P 0|九江 J 0|新余 X 0|鹰潭 Y 0|赣州 G 0|吉安 J 0|宜春 Y 0|抚州 F 0|上饶 S 0
济南 J 0|淄博 Z 0|枣庄 Z 0|东营 D 0|烟台 Y 0|潍坊 W 0|济宁 J 0|泰安 T 0|威海 W 0|日照 R 0|临沂 L 0|德州 D 0|聊城 L 0|滨州 B 0|菏泽 H 0
郑州 Z 0|开封 K 0|洛阳 L 0|平顶山 P 0|安阳 A 0|鹤壁 H 0|新乡 X 0|焦作 J 0|濮阳 P 0|许昌 X 0|漯河 L 0|三门峡 S 0|南阳 N 0|商丘 S 0|信阳 X 0|周口 Z 0|驻马店 Z 0
黄石 H 0|十堰 S 0|宜昌 Y 0|襄阳 X 0|鄂州 E 0|荆门 J 0|孝感 X 0|荆州 J 0|黄冈 H 0|咸宁 X 0|随州 S 0|恩施 E 0
株洲 Z 0|湘潭 X 0|衡阳 H 0|邵阳 S 0|岳阳 Y 0|常德 C 0|张家界 Z 0|益阳 Y 0|郴州 C 0|永州 Y 0|怀化 H 0|娄底 L 0|吉首 J 0
珠海 Z 0|汕头 S 0|佛山 F 0|韶关 S 0|湛江 Z 0|肇庆 Z 0|江门 J 0|茂名 M 0|惠州 H 0|梅州 M 0|汕尾 S 0|河源 H 0|阳江 Y 0|清远 Q 0|东莞 D 0|中山 Z 0|潮州 C 0|揭阳 J 0|云浮 Y 0
南宁 N 0|柳州 L 0|桂林 G 0|梧州 W 0|北海 B 0|防城港 F 0|钦州 Q 0|贵港 G 0|玉林 Y 0|百色 B 0|贺州 H 0|河池 H 0|来宾 L 0|崇左 C 0
海口 H 0|儋州 D 0|琼海 Q 0|万宁 W 0
自贡 Z 0|攀枝花 P 0|泸州 L 0|德阳 D 0|绵阳 M 0|广元 G 0|遂宁 S 0|内江 N 0|乐山 L 0|南充 N 0|眉山 M 0|宜宾 Y 0|广安 G 0|达州 D 0|雅安 Y 0|巴中 B 0|资阳 Z 0|西昌 X 0
贵阳 G 0|六盘水 L 0|遵义 Z 0|安顺 A 0|铜仁 T 0|毕节 B 0|凯里 K 0|都匀 D 0|兴义 X 0
曲靖 Q 0|玉溪 Y 0|保山 B 0|昭通 Z 0|丽江 L 0|普洱 P 0|临沧 L 0|大理 D 0|景洪 J 0|香格里拉 X 0|蒙自 M 0
拉萨 L 0|日喀则 R 0|林芝 L 0
铜川 T 0|宝鸡 B 0|咸阳 X 0|渭南 W 0|延安 Y 0|汉中 H 0|榆林 Y 0|安康 A 0|商洛 S 0
兰州 L 0|嘉峪关 J 0|金昌 J 0|白银 B 0|天水 T 0|武威 W 0|张掖 Z 0|平凉 P 0|酒泉 J 0|庆阳 Q 0|定西 D 0|陇南 L 0|敦煌 D 0
西宁 X 0|格尔木 G 0
银川 Y 0|石嘴山 S 0|吴忠 W 0|固原 G 0|中卫 Z 0
乌鲁木齐 W 0|克拉玛依 K 0|吐鲁番 T 0|哈密 H 0|库尔勒 K 0|阿克苏 A 0|喀什 K 0|伊宁 Y 0|石河子 S 0
"""

# Countries of the overseas flow: Chinese name, first letter of its pinyin, English name, hot.
COUNTRIES = """
美国 M United States 1|加拿大 J Canada 1|澳大利亚 A Australia 1|新西兰 X New Zealand 1
英国 Y United Kingdom 1|法国 F France 1|德国 D Germany 1|意大利 Y Italy 1
西班牙 X Spain 0|葡萄牙 P Portugal 0|瑞士 R Switzerland 0|奥地利 A Austria 0|荷兰 H Netherlands 0
比利时 B Belgium 0|卢森堡 L Luxembourg 0|丹麦 D Denmark 0|瑞典 R Sweden 0|挪威 N Norway 0
芬兰 F Finland 0|冰岛 B Iceland 0|爱尔兰 A Ireland 0|希腊 X Greece 0|捷克 J Czech Republic 0
匈牙利 X Hungary 0|波兰 B Poland 0|克罗地亚 K Croatia 0|土耳其 T Turkey 0|俄罗斯 E Russia 0
日本 R Japan 0|韩国 H South Korea 0|泰国 T Thailand 0|马来西亚 M Malaysia 0|新加坡 X Singapore 0
印度尼西亚 Y Indonesia 0|菲律宾 F Philippines 0|越南 Y Vietnam 0|阿联酋 A United Arab Emirates 0
南非 N South Africa 0|埃及 A Egypt 0|摩洛哥 M Morocco 0|墨西哥 M Mexico 0|巴西 B Brazil 0
阿根廷 A Argentina 0|智利 Z Chile 0|斐济 F Fiji 0
"""

# Countries of residence come first with the places travellers most often live in.
RESIDENCE_FIRST = """
中国 Z China 1|中国香港 Z Hong Kong 1|中国澳门 Z Macau 1|中国台湾 Z Taiwan 1
"""


def rows(table):
    for item in table.replace("\n", "|").split("|"):
        item = item.strip()
        if item:
            yield item.split(" ")


def grouped(entries, letter_of, hot_of):
    data = {"Hot": [e for e in entries if hot_of(e)]}
    for letter in string.ascii_uppercase:
        group = [e for e in entries if letter_of(e) == letter]
        if group:
            data[letter] = group
    return {"success": True, "data": data}


# City ids count on from here in table order, which gives 上海 "345", the city the
# inquiry falls back to.
FIRST_CITY_ID = 344


def cities():
    entries = []
    for number, (name, letter, hot) in enumerate(rows(CITIES), start=FIRST_CITY_ID):
        # "n" is written right before "i": the located-city look-up of old builds scans for it.
        entries.append({"n": name, "i": str(number), "f": letter, "_hot": hot == "1"})
    reply = grouped(entries, lambda e: e["f"], lambda e: e["_hot"])
    for group in reply["data"].values():
        for entry in group:
            entry.pop("_hot", None)
    return reply


# The overseas form starts with 美国 under the id the service gives it.
FIXED_COUNTRY_IDS = {"美国": "10158"}


def countries():
    entries = []
    for number, fields in enumerate(rows(COUNTRIES), start=1):
        name, letter, english, hot = fields[0], fields[1], " ".join(fields[2:-1]), fields[-1]
        entries.append({"id": FIXED_COUNTRY_IDS.get(name, str(100 + number)), "cn": name, "FLetter": letter, "index": f"{name} {english}",
                        "en": english, "hot_level": int(hot)})
    return grouped(entries, lambda e: e["FLetter"], lambda e: e["hot_level"] == 1)


def residence_countries():
    entries = []
    first = list(rows(RESIDENCE_FIRST))
    for number, fields in enumerate(first + list(rows(COUNTRIES)), start=1):
        name, letter, english, hot = fields[0], fields[1], " ".join(fields[2:-1]), fields[-1]
        entries.append({"Id": number, "Name": name, "FLetter": letter, "Index": f"{name} {english}",
                        "NameEn": english, "_hot": hot == "1" and fields in first})
    reply = grouped(entries, lambda e: e["FLetter"], lambda e: e["_hot"])
    for group in reply["data"].values():
        for entry in group:
            entry.pop("_hot", None)
    return reply


def write(name, reply):
    path = os.path.join(os.path.dirname(__file__), "..", "resources", name)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(reply, out, ensure_ascii=False, separators=(",", ":"))
        out.write("\n")


if __name__ == "__main__":
    write("cities.txt", cities())
    write("region.txt", countries())
    write("user_country.txt", residence_countries())
