# Precompiled headers: the Qt, standard and test headers nearly every file includes are parsed
# once per family of targets that compile alike, instead of once per file. The first target of
# a family precompiles them and the others reuse its result (GCC's precompiled Qt headers are
# large and slow to make, so one per library would cost more than it saves in small ones).
# -Winvalid-pch turns a precompiled header the compiler had to refuse into a warning.
# The sanitizer build compiles without them, so a file that forgets an include still fails
# there rather than being carried by the precompiled header.
#   movanta_precompile(target CORE|WIDGETS|TESTS)
# <QFile> brings <filesystem>, which -ftime-trace shows as the costliest header of the files
# (stores, the stand-in) that read or write one; the tests' <QDir>, <QTemporaryDir> and the
# loopback server's <QUrlQuery> likewise.
set(MOVANTA_PCH_CORE <QByteArray> <QDateTime> <QFile> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList>
  <QMap> <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariant> <functional> <memory>)
set(MOVANTA_PCH_WIDGETS ${MOVANTA_PCH_CORE} <QColor> <QFont> <QPainter> <QPixmap> <QWidget>)
set(MOVANTA_PCH_TESTS ${MOVANTA_PCH_WIDGETS} <QDir> <QSignalSpy> <QTemporaryDir> <QTest> <QUrlQuery> <gmock/gmock.h>
  <gtest/gtest.h>)

if(MOVANTA_PCH)
  add_compile_options(-Winvalid-pch)
endif()

function(movanta_precompile target family)
  set_property(TARGET ${target} PROPERTY MOVANTA_PCH_FAMILY ${family})
  get_target_property(type ${target} TYPE)
  if(NOT MOVANTA_PCH OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_property(owner GLOBAL PROPERTY MOVANTA_PCH_OWNER_${family})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${MOVANTA_PCH_${family}})
    set_property(GLOBAL PROPERTY MOVANTA_PCH_OWNER_${family} ${target})
  endif()
endfunction()

# WIDGETS for a target that links Qt Widgets or a target of that family, else CORE.
function(movanta_precompile_family out)
  set(family CORE)
  foreach(dependency ${ARGN})
    if(dependency STREQUAL "Qt6::Widgets")
      set(family WIDGETS)
    elseif(TARGET ${dependency} AND NOT dependency MATCHES "::")
      get_target_property(inherited ${dependency} MOVANTA_PCH_FAMILY)
      if(inherited STREQUAL "WIDGETS")
        set(family WIDGETS)
      endif()
    endif()
  endforeach()
  set(${out} ${family} PARENT_SCOPE)
endfunction()
