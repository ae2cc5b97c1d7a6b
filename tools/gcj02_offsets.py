#!/usr/bin/env python3
"""Works out the GCJ-02 forward offset at a few points of the six stand-in cities from the
published formula, independently of the app's own code, for the map layer's datum test.

    python3 tools/gcj02_offsets.py > tests/fixtures/map/gcj02_offsets.csv
"""
import math

A = 6378245.0
EE = 0.00669342162296594323

POINTS = [
    ("北京", 39.9042, 116.4074),
    ("北京", 40.0531, 116.6140),
    ("上海", 31.2304, 121.4737),
    ("上海", 31.1443, 121.8083),
    ("广州", 23.1291, 113.2644),
    ("广州", 23.3924, 113.2988),
    ("深圳", 22.5431, 114.0579),
    ("深圳", 22.6393, 113.8107),
    ("杭州", 30.2741, 120.1551),
    ("杭州", 30.2295, 120.4344),
    ("成都", 30.5728, 104.0668),
    ("成都", 30.5785, 103.9471),
]


def lat_term(x, y):
    t = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * math.sqrt(abs(x))
    t += (20.0 * math.sin(6.0 * x * math.pi) + 20.0 * math.sin(2.0 * x * math.pi)) * 2.0 / 3.0
    t += (20.0 * math.sin(y * math.pi) + 40.0 * math.sin(y / 3.0 * math.pi)) * 2.0 / 3.0
    t += (160.0 * math.sin(y / 12.0 * math.pi) + 320.0 * math.sin(y * math.pi / 30.0)) * 2.0 / 3.0
    return t


def lon_term(x, y):
    t = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * math.sqrt(abs(x))
    t += (20.0 * math.sin(6.0 * x * math.pi) + 20.0 * math.sin(2.0 * x * math.pi)) * 2.0 / 3.0
    t += (20.0 * math.sin(x * math.pi) + 40.0 * math.sin(x / 3.0 * math.pi)) * 2.0 / 3.0
    t += (150.0 * math.sin(x / 12.0 * math.pi) + 300.0 * math.sin(x / 30.0 * math.pi)) * 2.0 / 3.0
    return t


def forward(lat, lon):
    d_lat = lat_term(lon - 105.0, lat - 35.0)
    d_lon = lon_term(lon - 105.0, lat - 35.0)
    rad = lat / 180.0 * math.pi
    magic = 1 - EE * math.sin(rad) ** 2
    root = math.sqrt(magic)
    d_lat = (d_lat * 180.0) / ((A * (1 - EE)) / (magic * root) * math.pi)
    d_lon = (d_lon * 180.0) / (A / root * math.cos(rad) * math.pi)
    return lat + d_lat, lon + d_lon


print("city,wgsLat,wgsLon,gcjLat,gcjLon")
for city, lat, lon in POINTS:
    g_lat, g_lon = forward(lat, lon)
    print(f"{city},{lat:.6f},{lon:.6f},{g_lat:.9f},{g_lon:.9f}")
