// Mirrors the classes of the game's save file so the runtime's own binary
// formatter can read saves written by wexo-tool and write saves for it.
//   mono GameLibrary.exe read FILE    prints the 32 stored members as JSON
//   mono GameLibrary.exe write FILE   writes a filled record
//   mono GameLibrary.exe roundtrip IN OUT   reads a save and writes it again
// Compile with: mcs -out:GameLibrary.exe SaveInterop.cs  (the assembly name
// must be the game library's).
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class CraftItemCombo {
    public string item1Id;
    public string item2Id;
    public string itemResultId;
    public CraftItemCombo(string a, string b, string r) { item1Id = a; item2Id = b; itemResultId = r; }
}

[Serializable]
public class CraftItem {
    public string itemId;
    public string fullName;
    public string shortName;
    public string eleTrait;
    public string categoryTrait;
    public bool isWeapon;
    public bool isCustom;
}

public class CustomItemPaletteItem {
    [Serializable]
    public class CustomSpriteData {
        public float Scale = 2;
        public float xPos;
        public float yPos;
        public float rotation;
        public string spriteItemId = "Air";
        public bool isFlipped;
    }
}

public class Weapon {
    public enum WeaponType { MeleeSlash = 0, Projectile = 3, Multiweapon = 5 }
    public enum SlashType { CCW = 0, CW = 1 }
    public enum MultiweaponType { Ordered = 0, Randomized = 1, AllAtOnce = 2 }
}

public class WeaponEffect {
    public enum SpawnType { Fixed = 0, Random = 1 }
    public enum EffectType { Timed = 0, Generated = 1, OnHit = 2, OnDeath = 3 }
    public enum SpreadType { Random = 0, EvenPeriodic = 1, EvenFilled = 2 }
    public enum SpreadStart { Random = 0, FixedToWorld = 1, FixedToItem = 2 }
    public enum OnHitSpawnType { UseOtherPositon = 0, UseSelfRotation = 1 }
}

[Serializable]
public class Weapon_SERIALIZEABLE {
    [Serializable]
    public class SerializeTexture {
        public int x;
        public int y;
        public byte[] bytes;
        public float pivotX;
        public float pivotY;
    }
    public string name;
    public int hideFlags;
    public Weapon.WeaponType weaponType;
    public string description = "";
    public SerializeTexture artwork;
    public int degreesRotated;
    public bool flipX;
    public float sizeMultiplier = 1;
    public bool staysUpright;
    public float moveSpeed;
    public float knockback;
    public int enemyDamage;
    public float playerDamage;
    public float cooldown;
    public string prefab;
    public bool ignoreAugmentations;
    public bool diesOnHit;
    public bool collidesWithPlayer;
    public bool collidesWithPlayerProjectiles;
    public bool ignoreSelfKnockback;
    public List<string> weaponEffects = new List<string>();
    public List<string> statusEffects = new List<string>();
    public string sfxWhileFiring;
    public string sfxOnCreate;
    public string sfxWhileAlive;
    public string sfxOnHit;
    public string sfxOnDeath;
    public float speedOfSwing = 2;
    public float radius = 2;
    public float halfArcLength = 50;
    public int arcOffset;
    public Weapon.SlashType slashType = Weapon.SlashType.CW;
    public bool rotateWithParent;
    public float stabDistance;
    public float stabSpeed;
    public float launchVelocity;
    public float linearDrag;
    public float secondsToLive;
    public float rotationSpeed;
    public float spawnDistance;
    public bool stickInFirstHit;
    public bool changeDirectionOnHit;
    public bool useOldCollision;
    public List<string> multiweapons;
    public Weapon.MultiweaponType multiweaponType;
    public bool multiweaponIndexPersists;
}

[Serializable]
public class CustomWeapon_SERIALIZEABLE {
    public string name;
    public int hideFlags;
    public bool IsActivated;
    public Weapon_SERIALIZEABLE weapon;
    public CraftItem craftItem;
    public List<CustomItemPaletteItem.CustomSpriteData> customSpriteDatas = new List<CustomItemPaletteItem.CustomSpriteData>();
    public string GUID;
    public int powerBudget = 200;
    public string Name;
    public List<CraftItemCombo> combos = new List<CraftItemCombo>();
}

[Serializable]
public class WeaponEffect_SERIALIZEABLE {
    public string effectName;
    public string GUID;
    public string name;
    public int hideFlags;
    public WeaponEffect.SpawnType spawnType;
    public WeaponEffect.EffectType effectType;
    public List<string> randomWeaponEffects;
    public string spawnWeapon;
    public int numberSpawned = 1;
    public float spawnStartDistance = 0.25f;
    public float spawnMovementToParent;
    public WeaponEffect.SpreadType spreadType;
    public float spreadMaxAngle = 1;
    public WeaponEffect.SpreadStart spreadStart;
    public float spreadStartAngle;
    public float timeUntilEffect;
    public float generationSpeed = 0.5f;
    public bool startImmediately;
    public WeaponEffect.OnHitSpawnType onHitSpawnType;
    public bool onlyActivatesOnce;
    public bool triggerOnEnemy;
    public bool triggerOnPlayer;
    public bool triggerOnProjectile;
    public bool triggerOnBlock;
    public bool triggerOnEnemyProjectile;
    public bool ignoreWeaponStartVelocity;
}

[Serializable]
public class StatusEffect_SERIALIZEABLE {
    public enum EffectType { Stun = 0, Slow = 1, Burn = 2 }
    public EffectType effectType;
    public float duration;
    public float burnTickRate;
    public float burnDamage;
}

[Serializable]
public class PlayerData {
    public enum AudioCategory { Music = 0, SoundEffects = 1 }
    public enum BoolFlags {
        TutFlagCrafting = 0, TutFlagNotEnoughEquipped = 1, TutFlagInvalidCombo = 2, TutFlagDuplicateCraft = 3,
        TutFlagPermaItem = 4, FtFlagDiscoveredAllItems = 101, MmDisableTutorial = 200, MmCheckShop = 201,
        MiscUnlockCourierWexo = 300
    }
    public Dictionary<AudioCategory, float> categoryVolumes_new = new Dictionary<AudioCategory, float>();
    public string version = "";
    public DateTime dateSaved;
    public string modelName = "";
    public List<string> discoveredItemIds = new List<string>();
    public List<CraftItemCombo> discoveredCombos = new List<CraftItemCombo>();
    public Dictionary<string, int> itemIdsTimesUsed = new Dictionary<string, int>();
    public int starsEarned;
    public float bestSpeedRun = float.MaxValue;
    public Dictionary<string, int> levelsCompleted = new Dictionary<string, int>();
    public List<string> levelPackIdsCompleted = new List<string>();
    public List<string> equipmentIdsPurchased = new List<string>();
    public List<string> equipmentIdsEquipped = new List<string>();
    public string skinEquipped = "Classic Wexo";
    [NonSerialized] public Dictionary<string, object> customWeapons;
    [NonSerialized] public Dictionary<string, object> customWeaponEffects;
    [NonSerialized] public Dictionary<string, object> customStatusEffects;
    private Dictionary<string, CustomWeapon_SERIALIZEABLE> customWeapons_Serialized = new Dictionary<string, CustomWeapon_SERIALIZEABLE>();
    private Dictionary<string, WeaponEffect_SERIALIZEABLE> customWeaponEffects_Serialized = new Dictionary<string, WeaponEffect_SERIALIZEABLE>();
    private Dictionary<string, StatusEffect_SERIALIZEABLE> customStatusEffects_Serialized = new Dictionary<string, StatusEffect_SERIALIZEABLE>();
    public List<CraftItemCombo> customCombos = new List<CraftItemCombo>();
    public string currentStoryLevelPackId = "";
    public int currentStoryLevelIndex = -1;
    public bool runIsActive;
    public DateTime currentRunStartTime = DateTime.MinValue;
    public DateTime currentRunFinishTime = DateTime.MaxValue;
    public List<string> itemsPickedUp = new List<string>();
    public List<string> inventoryItemIds = new List<string>();
    public Dictionary<string, int> inventoryElementAmts = new Dictionary<string, int>();
    public List<string> inventoryPermaItemIds = new List<string>();
    public string[] currentWeaponIds = new string[3];
    public bool usedExtraMaterials;
    public Dictionary<BoolFlags, bool> boolFlags = new Dictionary<BoolFlags, bool>();
    public bool skipTutorial;
    public bool displaySpeedrunTimer;

    public Dictionary<string, CustomWeapon_SERIALIZEABLE> Weapons { get { return customWeapons_Serialized; } }
    public Dictionary<string, WeaponEffect_SERIALIZEABLE> Effects { get { return customWeaponEffects_Serialized; } }
    public Dictionary<string, StatusEffect_SERIALIZEABLE> Statuses { get { return customStatusEffects_Serialized; } }
}

// JSON in the shape of `wexo-tool save dump`.
class Json {
    readonly StringBuilder sb = new StringBuilder();
    bool first = true;
    public override string ToString() { return sb.ToString(); }

    void Sep() { if (!first) sb.Append(','); first = false; }
    public Json Key(string k) { Sep(); Str(k); sb.Append(':'); first = true; return this; }
    public Json Open(char c) { Sep(); sb.Append(c); first = true; return this; }
    public Json Close(char c) { sb.Append(c); first = false; return this; }
    public Json Str(string s) {
        if (!first) { } // handled by callers
        s = s ?? "";  // the game reads a null string as ""
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
            else sb.Append(c);
        }
        sb.Append('"');
        first = false;
        return this;
    }
    public Json S(string s) { Sep(); first = true; return Str(s); }
    public Json Raw(string text) { Sep(); sb.Append(text); first = false; return this; }
    public Json F(float f) { return Raw(((double)f).ToString("R", CultureInfo.InvariantCulture)); }
    public Json I(long i) { return Raw(i.ToString(CultureInfo.InvariantCulture)); }
    public Json B(bool b) { return Raw(b ? "true" : "false"); }
    public Json Null() { return Raw("null"); }
    public Json D(DateTime d) {
        return S(d.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff", CultureInfo.InvariantCulture) +
                 (d.Kind == DateTimeKind.Utc ? "Z" : ""));
    }
    public Json Strings(IEnumerable<string> items) {
        Open('[');
        if (items != null) foreach (var s in items) S(s);
        return Close(']');
    }
    public Json Combos(List<CraftItemCombo> combos) {
        Open('[');
        if (combos != null)
            foreach (var c in combos) {
                if (c == null) continue;
                Open('{').Key("item1Id").S(c.item1Id).Key("item2Id").S(c.item2Id).Key("itemResultId").S(c.itemResultId).Close('}');
            }
        return Close(']');
    }
    public Json IntMap(Dictionary<string, int> m) {
        Open('{');
        if (m != null) foreach (var kv in m) Key(kv.Key).I(kv.Value);
        return Close('}');
    }
}

static class Program {
    static string Name<E>(E e) {
        string s = e.ToString();
        return s;
    }

    static void WeaponJson(Json j, Weapon_SERIALIZEABLE w) {
        j.Open('{');
        j.Key("name").S(w.name).Key("hideFlags").I(w.hideFlags).Key("weaponType").I((int)w.weaponType)
            .Key("description").S(w.description).Key("artwork");
        if (w.artwork == null) j.Null();
        else j.Open('{').Key("x").I(w.artwork.x).Key("y").I(w.artwork.y).Key("bytes").I(w.artwork.bytes == null ? 0 : w.artwork.bytes.Length)
                 .Key("pivotX").F(w.artwork.pivotX).Key("pivotY").F(w.artwork.pivotY).Close('}');
        j.Key("degreesRotated").I(w.degreesRotated).Key("flipX").B(w.flipX).Key("sizeMultiplier").F(w.sizeMultiplier)
            .Key("staysUpright").B(w.staysUpright).Key("moveSpeed").F(w.moveSpeed).Key("knockback").F(w.knockback)
            .Key("enemyDamage").I(w.enemyDamage).Key("playerDamage").F(w.playerDamage).Key("cooldown").F(w.cooldown)
            .Key("prefab").S(w.prefab).Key("ignoreAugmentations").B(w.ignoreAugmentations).Key("diesOnHit").B(w.diesOnHit)
            .Key("collidesWithPlayer").B(w.collidesWithPlayer).Key("collidesWithPlayerProjectiles").B(w.collidesWithPlayerProjectiles)
            .Key("ignoreSelfKnockback").B(w.ignoreSelfKnockback).Key("weaponEffects").Strings(w.weaponEffects)
            .Key("statusEffects").Strings(w.statusEffects).Key("sfxWhileFiring").S(w.sfxWhileFiring)
            .Key("sfxOnCreate").S(w.sfxOnCreate).Key("sfxWhileAlive").S(w.sfxWhileAlive).Key("sfxOnHit").S(w.sfxOnHit)
            .Key("sfxOnDeath").S(w.sfxOnDeath).Key("speedOfSwing").F(w.speedOfSwing).Key("radius").F(w.radius)
            .Key("halfArcLength").F(w.halfArcLength).Key("arcOffset").I(w.arcOffset).Key("slashType").I((int)w.slashType)
            .Key("rotateWithParent").B(w.rotateWithParent).Key("stabDistance").F(w.stabDistance).Key("stabSpeed").F(w.stabSpeed)
            .Key("launchVelocity").F(w.launchVelocity).Key("linearDrag").F(w.linearDrag).Key("secondsToLive").F(w.secondsToLive)
            .Key("rotationSpeed").F(w.rotationSpeed).Key("spawnDistance").F(w.spawnDistance)
            .Key("stickInFirstHit").B(w.stickInFirstHit).Key("changeDirectionOnHit").B(w.changeDirectionOnHit)
            .Key("useOldCollision").B(w.useOldCollision).Key("multiweapons").Strings(w.multiweapons)
            .Key("multiweaponType").I((int)w.multiweaponType).Key("multiweaponIndexPersists").B(w.multiweaponIndexPersists);
        j.Close('}');
    }

    static void CustomWeaponJson(Json j, CustomWeapon_SERIALIZEABLE cw) {
        j.Open('{').Key("name").S(cw.name).Key("hideFlags").I(cw.hideFlags).Key("IsActivated").B(cw.IsActivated).Key("weapon");
        if (cw.weapon == null) j.Null(); else WeaponJson(j, cw.weapon);
        j.Key("craftItem");
        if (cw.craftItem == null) j.Null();
        else {
            var i = cw.craftItem;
            j.Open('{').Key("itemId").S(i.itemId).Key("fullName").S(i.fullName).Key("shortName").S(i.shortName)
                .Key("eleTrait").S(i.eleTrait).Key("categoryTrait").S(i.categoryTrait).Key("isWeapon").B(i.isWeapon)
                .Key("isCustom").B(i.isCustom).Close('}');
        }
        j.Key("customSpriteDatas").Open('[');
        if (cw.customSpriteDatas != null)
            foreach (var d in cw.customSpriteDatas) {
                if (d == null) continue;
                j.Open('{').Key("Scale").F(d.Scale).Key("xPos").F(d.xPos).Key("yPos").F(d.yPos).Key("rotation").F(d.rotation)
                    .Key("spriteItemId").S(d.spriteItemId).Key("isFlipped").B(d.isFlipped).Close('}');
            }
        j.Close(']');
        j.Key("GUID").S(cw.GUID).Key("powerBudget").I(cw.powerBudget).Key("Name").S(cw.Name).Key("combos").Combos(cw.combos);
        j.Close('}');
    }

    static void EffectJson(Json j, WeaponEffect_SERIALIZEABLE e) {
        j.Open('{').Key("effectName").S(e.effectName).Key("GUID").S(e.GUID).Key("name").S(e.name).Key("hideFlags").I(e.hideFlags)
            .Key("spawnType").I((int)e.spawnType).Key("effectType").I((int)e.effectType)
            .Key("randomWeaponEffects").Strings(e.randomWeaponEffects).Key("spawnWeapon").S(e.spawnWeapon)
            .Key("numberSpawned").I(e.numberSpawned).Key("spawnStartDistance").F(e.spawnStartDistance)
            .Key("spawnMovementToParent").F(e.spawnMovementToParent).Key("spreadType").I((int)e.spreadType)
            .Key("spreadMaxAngle").F(e.spreadMaxAngle).Key("spreadStart").I((int)e.spreadStart)
            .Key("spreadStartAngle").F(e.spreadStartAngle).Key("timeUntilEffect").F(e.timeUntilEffect)
            .Key("generationSpeed").F(e.generationSpeed).Key("startImmediately").B(e.startImmediately)
            .Key("onHitSpawnType").I((int)e.onHitSpawnType).Key("onlyActivatesOnce").B(e.onlyActivatesOnce)
            .Key("triggerOnEnemy").B(e.triggerOnEnemy).Key("triggerOnPlayer").B(e.triggerOnPlayer)
            .Key("triggerOnProjectile").B(e.triggerOnProjectile).Key("triggerOnBlock").B(e.triggerOnBlock)
            .Key("triggerOnEnemyProjectile").B(e.triggerOnEnemyProjectile)
            .Key("ignoreWeaponStartVelocity").B(e.ignoreWeaponStartVelocity).Close('}');
    }

    static string ToJson(PlayerData d) {
        var j = new Json();
        j.Open('{');
        j.Key("categoryVolumes_new").Open('{');
        foreach (var kv in d.categoryVolumes_new) j.Key(Name(kv.Key)).F(kv.Value);
        j.Close('}');
        j.Key("version").S(d.version).Key("dateSaved").D(d.dateSaved).Key("modelName").S(d.modelName)
            .Key("discoveredItemIds").Strings(d.discoveredItemIds).Key("discoveredCombos").Combos(d.discoveredCombos)
            .Key("itemIdsTimesUsed").IntMap(d.itemIdsTimesUsed).Key("starsEarned").I(d.starsEarned)
            .Key("bestSpeedRun").F(d.bestSpeedRun).Key("levelsCompleted").IntMap(d.levelsCompleted)
            .Key("levelPackIdsCompleted").Strings(d.levelPackIdsCompleted)
            .Key("equipmentIdsPurchased").Strings(d.equipmentIdsPurchased)
            .Key("equipmentIdsEquipped").Strings(d.equipmentIdsEquipped).Key("skinEquipped").S(d.skinEquipped);
        j.Key("customWeapons_Serialized").Open('{');
        foreach (var kv in d.Weapons) { j.Key(kv.Key); if (kv.Value == null) j.Null(); else CustomWeaponJson(j, kv.Value); }
        j.Close('}');
        j.Key("customWeaponEffects_Serialized").Open('{');
        foreach (var kv in d.Effects) { j.Key(kv.Key); if (kv.Value == null) j.Null(); else EffectJson(j, kv.Value); }
        j.Close('}');
        j.Key("customStatusEffects_Serialized").Open('{');
        foreach (var kv in d.Statuses) j.Key(kv.Key).Null();
        j.Close('}');
        j.Key("customCombos").Combos(d.customCombos).Key("currentStoryLevelPackId").S(d.currentStoryLevelPackId)
            .Key("currentStoryLevelIndex").I(d.currentStoryLevelIndex).Key("runIsActive").B(d.runIsActive)
            .Key("currentRunStartTime").D(d.currentRunStartTime).Key("currentRunFinishTime").D(d.currentRunFinishTime)
            .Key("itemsPickedUp").Strings(d.itemsPickedUp).Key("inventoryItemIds").Strings(d.inventoryItemIds)
            .Key("inventoryElementAmts").IntMap(d.inventoryElementAmts)
            .Key("inventoryPermaItemIds").Strings(d.inventoryPermaItemIds)
            .Key("currentWeaponIds").Strings(d.currentWeaponIds).Key("usedExtraMaterials").B(d.usedExtraMaterials);
        j.Key("boolFlags").Open('{');
        foreach (var kv in d.boolFlags) j.Key(Name(kv.Key)).B(kv.Value);
        j.Close('}');
        j.Key("skipTutorial").B(d.skipTutorial).Key("displaySpeedrunTimer").B(d.displaySpeedrunTimer);
        j.Close('}');
        return j.ToString();
    }

    static PlayerData Filled() {
        var d = new PlayerData();
        d.categoryVolumes_new[PlayerData.AudioCategory.SoundEffects] = 33.3f;
        d.categoryVolumes_new[PlayerData.AudioCategory.Music] = 0;
        d.version = "1.4.2";
        d.dateSaved = new DateTime(2023, 11, 5, 21, 30, 15, DateTimeKind.Utc).AddTicks(1234567);
        d.modelName = "Phone \u00e9\u2713 \U0001F525";
        string shared = "Steam";  // one string instance in several places
        d.discoveredItemIds.AddRange(new[] { "Fire", "Water", shared, "Cloud", "Lava" });
        var combo = new CraftItemCombo("Fire", "Water", shared);
        d.discoveredCombos.Add(combo);
        d.discoveredCombos.Add(new CraftItemCombo("[Hot]", "Stone", "Lava"));
        d.customCombos.Add(combo);  // the same object twice
        d.itemIdsTimesUsed["Fire"] = 3;
        d.itemIdsTimesUsed[shared] = 11;
        d.starsEarned = -5;
        d.bestSpeedRun = 12.5f;
        // levelsCompleted left empty: no entries, no KeyValuePairs
        d.levelPackIdsCompleted.Add("Chapter1");
        d.equipmentIdsPurchased.Add("Magnet");
        d.skinEquipped = null;  // a null string
        var cw = new CustomWeapon_SERIALIZEABLE();
        string guid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
        cw.name = "MyBlade";
        cw.hideFlags = 8;
        cw.IsActivated = true;
        cw.weapon = new Weapon_SERIALIZEABLE();
        cw.weapon.name = guid;
        cw.weapon.weaponType = Weapon.WeaponType.Multiweapon;
        cw.weapon.artwork = new Weapon_SERIALIZEABLE.SerializeTexture { x = 4, y = 4, bytes = new byte[] { 1, 2, 3, 4, 5 }, pivotX = 0.5f, pivotY = 0.5f };
        cw.weapon.knockback = 1.5f;
        cw.weapon.multiweapons = new List<string> { "Fire", "Water" };
        cw.weapon.multiweaponType = Weapon.MultiweaponType.Randomized;
        cw.weapon.statusEffects.Add("Burn");
        cw.craftItem = new CraftItem { itemId = guid, fullName = "My Blade", shortName = "Blade", isCustom = true };
        cw.customSpriteDatas.Add(new CustomItemPaletteItem.CustomSpriteData { Scale = 0.5f, spriteItemId = "Fire", isFlipped = true });
        cw.GUID = guid;
        cw.Name = "My Blade";
        cw.combos.Add(new CraftItemCombo("Fire", "Stone", guid));
        d.Weapons[guid] = cw;
        var second = new CustomWeapon_SERIALIZEABLE();  // a second instance: layouts by id
        second.GUID = "00000000-0000-0000-0000-000000000000";
        second.craftItem = cw.craftItem;  // shared record
        d.Weapons[second.GUID] = second;
        var e = new WeaponEffect_SERIALIZEABLE();
        e.effectName = "Split";
        e.GUID = "9b2e8a3c-1d4f-4e5a-8b6c-7d8e9f0a1b2c";
        e.spawnType = WeaponEffect.SpawnType.Random;
        e.spreadStart = WeaponEffect.SpreadStart.FixedToItem;
        e.randomWeaponEffects = new List<string> { "x" };
        e.triggerOnBlock = true;
        d.Effects["some-key"] = e;
        d.Statuses["Burn"] = null;
        d.Statuses["Slow"] = null;
        d.currentStoryLevelPackId = "Chapter1";
        d.currentStoryLevelIndex = 1;
        d.runIsActive = true;
        d.currentRunStartTime = new DateTime(2023, 11, 5, 22, 0, 0, DateTimeKind.Local);
        d.currentRunFinishTime = new DateTime(2023, 11, 5, 22, 45, 0, DateTimeKind.Unspecified);
        d.itemsPickedUp.AddRange(new[] { "Wood", "Wood" });
        for (int i = 0; i < 40; i++) d.inventoryItemIds.Add("Item" + (i % 7));
        foreach (var el in new[] { "Fire", "Electricity", "Air", "Water", "Stone", "Wood" }) d.inventoryElementAmts[el] = 2;
        d.inventoryPermaItemIds.Add("Freezer");
        d.currentWeaponIds = new[] { shared, null, "Fire" };
        d.usedExtraMaterials = true;
        d.boolFlags[PlayerData.BoolFlags.FtFlagDiscoveredAllItems] = false;
        d.boolFlags[PlayerData.BoolFlags.TutFlagPermaItem] = true;
        d.skipTutorial = false;
        d.displaySpeedrunTimer = true;
        return d;
    }

    static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "roundtrip") {
            var f3 = new BinaryFormatter();
            try {
                PlayerData d;
                using (var f = File.OpenRead(args[1])) d = (PlayerData)f3.Deserialize(f);
                using (var f = File.Create(args[2])) f3.Serialize(f, d);
                return 0;
            } catch (Exception ex) {
                Console.Error.WriteLine(ex.ToString());
                return 1;
            }
        }
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: read FILE | write FILE | roundtrip IN OUT");
            return 2;
        }
        var formatter = new BinaryFormatter();
        try {
            if (args[0] == "read") {
                using (var f = File.OpenRead(args[1])) {
                    var d = (PlayerData)formatter.Deserialize(f);
                    var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                    stdout.WriteLine(ToJson(d));
                    stdout.Flush();
                }
                return 0;
            }
            if (args[0] == "write") {
                using (var f = File.Create(args[1])) formatter.Serialize(f, Filled());
                return 0;
            }
        } catch (Exception ex) {
            Console.Error.WriteLine(ex.ToString());
            return 1;
        }
        Console.Error.WriteLine("unknown command " + args[0]);
        return 2;
    }
}
