#ifndef JETONS_H
#define JETONS_H

#include <QObject>
#include <QString>

// The bet vocabulary: every table position that carries chips and every
// announced bet, with the conversion between a value and its key text
// ("PL17", "CH04", "FI03"). The key texts are the enumerator names, so the
// system-game files, the statistics and the table all share one spelling and
// the numeric values stay stable. The conversions read only constant data and
// may be called from any thread.
class jetons : public QObject
{
    Q_OBJECT

public:
    enum jeton_names {
        // plein, 0 to 37 (PL37 is 00)
        PL00, PL01, PL02, PL03, PL04, PL05, PL06, PL07, PL08, PL09,
        PL10, PL11, PL12, PL13, PL14, PL15, PL16, PL17, PL18, PL19,
        PL20, PL21, PL22, PL23, PL24, PL25, PL26, PL27, PL28, PL29,
        PL30, PL31, PL32, PL33, PL34, PL35, PL36, PL37,
        // cheval, 38 to 100
        CH01, CH02, CH03, CH04, CH05, CH06, CH07, CH08, CH09, CH10,
        CH11, CH12, CH13, CH14, CH15, CH16, CH17, CH18, CH19, CH20,
        CH21, CH22, CH23, CH24, CH25, CH26, CH27, CH28, CH29, CH30,
        CH31, CH32, CH33, CH34, CH35, CH36, CH37, CH38, CH39, CH40,
        CH41, CH42, CH43, CH44, CH45, CH46, CH47, CH48, CH49, CH50,
        CH51, CH52, CH53, CH54, CH55, CH56, CH57, CH58, CH59, CH60,
        CH61, CH62, CH63,
        // transversale pleine, 101 to 116
        TP01, TP02, TP03, TP04, TP05, TP06, TP07, TP08, TP09, TP10,
        TP11, TP12, TP13, TP14, TP15, TP16,
        // transversale simple, 117 to 127
        TS01, TS02, TS03, TS04, TS05, TS06, TS07, TS08, TS09, TS10,
        TS11,
        // simple chances 1-18, EVEN, RED, BLACK, ODD, 19-36, 128 to 133
        EC01, EC02, EC03, EC04, EC05, EC06,
        // carre, 134 to 156
        CA01, CA02, CA03, CA04, CA05, CA06, CA07, CA08, CA09, CA10,
        CA11, CA12, CA13, CA14, CA15, CA16, CA17, CA18, CA19, CA20,
        CA21, CA22, CA23,
        // columns 157 to 159, dozens 160 to 162
        KL01, KL02, KL03, DZ01, DZ02, DZ03,
        // 163: a chip table has this many entries; 164: no position
        LAST_JN, NO_JETON,
        // prison and double-prison fields of EC01 to EC06, 165 to 176
        PRIS_EC01, PRIS_EC02, PRIS_EC03, PRIS_EC04, PRIS_EC05, PRIS_EC06, D_PRIS_EC01, D_PRIS_EC02, D_PRIS_EC03, D_PRIS_EC04,
        D_PRIS_EC05, D_PRIS_EC06,
    };
    Q_ENUM(jeton_names)

    enum ext_jeton_names {
        // finals, 0 to 9
        FI00, FI01, FI02, FI03, FI04, FI05, FI06, FI07, FI08, FI09,
        // series 10 to 14; 15 is no bet
        GS, KS, OR, OP, ZS, ENZNDN,
        // a number with one wheel neighbour on each side, 16 to 53 (EN37 is 00)
        EN00, EN01, EN02, EN03, EN04, EN05, EN06, EN07, EN08, EN09,
        EN10, EN11, EN12, EN13, EN14, EN15, EN16, EN17, EN18, EN19,
        EN20, EN21, EN22, EN23, EN24, EN25, EN26, EN27, EN28, EN29,
        EN30, EN31, EN32, EN33, EN34, EN35, EN36, EN37,
        // two neighbours on each side, 54 to 91
        ZN00, ZN01, ZN02, ZN03, ZN04, ZN05, ZN06, ZN07, ZN08, ZN09,
        ZN10, ZN11, ZN12, ZN13, ZN14, ZN15, ZN16, ZN17, ZN18, ZN19,
        ZN20, ZN21, ZN22, ZN23, ZN24, ZN25, ZN26, ZN27, ZN28, ZN29,
        ZN30, ZN31, ZN32, ZN33, ZN34, ZN35, ZN36, ZN37,
        // three neighbours on each side, 92 to 129
        DN00, DN01, DN02, DN03, DN04, DN05, DN06, DN07, DN08, DN09,
        DN10, DN11, DN12, DN13, DN14, DN15, DN16, DN17, DN18, DN19,
        DN20, DN21, DN22, DN23, DN24, DN25, DN26, DN27, DN28, DN29,
        DN30, DN31, DN32, DN33, DN34, DN35, DN36, DN37,
        // 130, 131
        LAST_ext_JN, NO_EXT_JETON,
    };
    Q_ENUM(ext_jeton_names)

    explicit jetons(QObject *parent = nullptr);

    // A value outside the enumeration gives a null string.
    QString jeton_key_from_name(jeton_names name) const;
    // Exact, case-sensitive match of a whole key; anything else is NO_JETON.
    jeton_names jeton_name_from_key(const QString &key) const;

    QString ext_jeton_key_from_name(ext_jeton_names name) const;
    ext_jeton_names ext_jeton_name_from_key(const QString &key) const;
};

// Lists of bet codes hold them in place: the toolkit would allocate every
// element of a list of an enumeration on its own.
Q_DECLARE_TYPEINFO(jetons::jeton_names, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(jetons::ext_jeton_names, Q_PRIMITIVE_TYPE);

#endif // JETONS_H
