-- The resource version the scripts report; the update replaces this module.
return { text = "v2 (2.1805)" }
