<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:svrl="http://purl.oclc.org/dsdl/svrl" version="2.0">
  <xsl:template match="/" mode="M7"><xsl:apply-templates/></xsl:template>
  <xsl:template match="cac:AdditionalDocumentReference" priority="1000" mode="M7">
    <svrl:fired-rule context="cac:AdditionalDocumentReference"/>
    <xsl:choose>
      <xsl:when test="normalize-space(cbc:ID) != ''"/>
      <xsl:otherwise>
        <svrl:failed-assert test="normalize-space(cbc:ID) != ''">
          <xsl:attribute name="id">BR-52</xsl:attribute>
          <xsl:attribute name="flag">fatal</xsl:attribute>
          <svrl:text>[BR-52]-Each Additional supporting document (BG-24) shall contain a Supporting document reference (BT-122).</svrl:text>
        </svrl:failed-assert>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="true()"/>
      <xsl:otherwise><svrl:failed-assert><xsl:attribute name="id">X-1</xsl:attribute><svrl:text><![CDATA[a & b]]></svrl:text></svrl:failed-assert></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template match="text()" priority="-1" mode="M7"/>
</xsl:stylesheet>
